// SPDX-License-Identifier: GPL-3.0-or-later
#include "training/HeardCalls.h"

#include "audio/WaveOutRing.h"

// Decides from sample counts alone whether a call was heard.
std::uint64_t QueuedSamples() {
    return static_cast<std::uint64_t>(kWaveBlockCount) * kBlockSamples;
}

bool HeardBy(std::uint64_t startSample, std::uint64_t samplesMixed) {
    // With 1000 samples queued, a call begun at sample 500 counts as heard from 1500 mixed samples
    // on.
    return startSample + QueuedSamples() <= samplesMixed;
}

int CutOffByStop(const std::vector<PlayedCall>& taken, std::uint64_t samplesMixed) {
    int cut = 0;
    for (const PlayedCall& c : taken)
        if (!c.bBegun || !HeardBy(c.nStartSample, samplesMixed)) ++cut;
    return cut;
}
