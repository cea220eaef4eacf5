// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// When a call of a run counts as played: its first sample reached the speaker
// before Stop. A mixed block is heard once the blocks queued before it have
// played; the blocks still queued at Stop are dropped, so the calls they
// began were taken but cut off by Stop.

#include <cstdint>
#include <vector>

#include "engine/RunObserver.h"

// Output samples queued between the mixer and the speaker.
std::uint64_t QueuedSamples();
// Whether a call whose first sample was mixed at startSample has been heard
// once samplesMixed samples are mixed.
bool HeardBy(std::uint64_t startSample, std::uint64_t samplesMixed);
// The calls of a stopped run (every call taken) that were not heard.
int CutOffByStop(const std::vector<PlayedCall>& taken, std::uint64_t samplesMixed);
