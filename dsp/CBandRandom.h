// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A generator of its own for one band-condition stage, so that a stage's
// draws never touch the program's shared generator nor another stage's: the
// same seed and stream always give the same draws, whatever else is on.

#include <cstdint>

class CBandRandom {
public:
    // Each stage (and each station within it) takes a stream number of its own.
    CBandRandom(std::uint64_t seed, std::uint64_t stream);

    std::uint64_t Next();
    // Uniform on [0, 1).
    double Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    // Uniform on [lo, hi).
    double Uniform(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
    // Standard normal (Box-Muller, the second value kept for the next call).
    double Gaussian();

private:
    std::uint64_t m_state[2];
    double m_dSpare = 0;
    bool m_bHaveSpare = false;
};
