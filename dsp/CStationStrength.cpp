// SPDX-License-Identifier: GPL-3.0-or-later
#include "dsp/CStationStrength.h"

#include <cmath>

// Turns a uniform draw into a linear gain for one call's samples; until the first Draw the gain is
// 1, so Apply changes nothing.
CStationStrength::CStationStrength(std::uint64_t seed, std::uint64_t stream, double spanDb)
    : m_random(seed, stream), m_dSpan(spanDb) {}

double CStationStrength::Draw() {
    m_dLevelDb = -m_dSpan * m_random.Uniform();
    // With a span of 20, a uniform draw of 0.5 gives -10 dB, a gain of about 0.316.
    m_dGain = std::pow(10.0, m_dLevelDb / 20);
    return m_dLevelDb;
}

void CStationStrength::Apply(std::int16_t* samples, int n) const {
    for (int i = 0; i < n; ++i) samples[i] = static_cast<std::int16_t>(samples[i] * m_dGain);
}
