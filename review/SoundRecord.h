// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What makes the sound of one played call or noise burst, small enough to keep
// for a whole run: processing it again from this gives, sample for sample,
// what its producer put into the slot. The filter and shifter histories the
// sound starts from are not kept: they come from the inputs of the same
// producer's earlier sounds (nSequence links them).

#include <cstdint>
#include <string>
#include <vector>

struct SoundRecord {
    bool bNoise = false;
    int nSlot = 0;
    // How many sounds the slot's producer made before this one in the run.
    int nSequence = 0;
    int nSamples = 0;
    // The first value of the sound's run of the shared clock (the sample
    // clock on the SSB path, the fading clock without SSB).
    int nClock = 0;
    // The station character as the shifter held it at the first sample.
    double dOffset = 0;
    double dDrift = 0;
    double dFadeDepth = 0;
    double dFadePhase = 0;
    double dFadeRate = 0;
    // A call: its file as the call list named it, and a hash of the samples
    // read, so a file changed since the run is noticed.
    std::string strFile;
    std::uint64_t nContentHash = 0;
    // A burst: the tone's frequency floor-to-1000 draw for every 25 samples.
    std::vector<std::uint16_t> hops;
};

// The hash kept for a call's samples (64-bit FNV-1a over the bytes).
std::uint64_t HashSamples(const std::int16_t* samples, int count);
