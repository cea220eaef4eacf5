// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One call (or noise burst) as its turn took it, before any processing: what
// the turn drew and read, so the call can be processed later, on another
// thread, with the same bits as if it had been begun in the turn.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/CCallReadAhead.h"

class CSsbShifter;

struct CallPlan {
    int count = 0;       // samples the slot plays
    bool begun = false;  // false: an unreadable file, nothing to process
    int clock = 0;       // the first value of the call's run of the shared clock
    // The character drawn for it.
    double offset = 0, drift = 0, fadeDepth = 0, fadePhase = 0, fadeRate = 0;
    // A station's call, as read.
    std::shared_ptr<const CCallReadAhead::Call> call;
    // A noise burst's tones, one every kNoiseHopSamples samples.
    std::vector<int> hops;
    // Where the mixer starts it in its first block: drawn by the mix, not the turn.
    int blockOffset = 0;

    // The character as drawn on shifter.
    void TakeCharacter(const CSsbShifter& shifter);
};
