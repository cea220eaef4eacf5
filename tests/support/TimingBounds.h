// SPDX-License-Identifier: GPL-3.0-or-later
// Timing figures depend on the machine. The gate (scripts/test.sh) holds each
// timed check to a bound only a fault breaks on any machine, however busy
// (heard at all, in order, within a second, never lost for good), and prints
// the figure; the soak run (scripts/soak.sh sets VOXHIVE_SOAK=1) holds the
// tight figure a quiet machine gives and runs the long checks at full count.
#pragma once

#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <vector>

inline bool SoakRun() {
    const char* soak = std::getenv("VOXHIVE_SOAK");
    return soak && *soak && std::strcmp(soak, "0") != 0;
}

// The gate's bound, or the soak run's tight one.
template <typename T>
T TimingBound(T gate, T soak) {
    return SoakRun() ? soak : gate;
}

// How many rounds a long check runs: enough in the gate to show its fault,
// the full count in the soak run.
inline int RoundCount(int gate, int soak) { return SoakRun() ? soak : gate; }

// The longest stretch of s[from, to) in samples where no sample's magnitude
// exceeds threshold: a tone that stops for good, or for long, shows here.
inline long LongestQuiet(const std::vector<std::int16_t>& s, size_t from, size_t to,
                         int threshold) {
    if (to > s.size()) to = s.size();
    long longest = 0, run = 0;
    for (size_t i = from; i < to; ++i) {
        run = std::abs(s[i]) > threshold ? 0 : run + 1;
        if (run > longest) longest = run;
    }
    return longest;
}
