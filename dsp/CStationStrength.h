// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Unequal signal strengths: each call's level drawn uniformly in dB over a
// span below the pileup's own level (the loudest draw is that level, so
// nothing clips that did not before). Draws come from a generator of its own.

#include <cstdint>

#include "dsp/CBandRandom.h"

class CStationStrength {
public:
    CStationStrength(std::uint64_t seed, std::uint64_t stream, double spanDb);

    // The next call's level, 0 down to -spanDb dB.
    double Draw();
    double LevelDb() const { return m_dLevelDb; }
    double Gain() const { return m_dGain; }
    // Scales a call's samples by the drawn level, cut toward zero like every
    // conversion to 16 bits.
    void Apply(std::int16_t* samples, int n) const;

private:
    CBandRandom m_random;
    double m_dSpan;
    double m_dLevelDb = 0;
    double m_dGain = 1;
};
