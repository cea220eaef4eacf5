// SPDX-License-Identifier: GPL-3.0-or-later
#include "dsp/CHissSource.h"

#include "dsp/FirDesign.h"

CHissSource::CHissSource(std::uint64_t seed) : m_white(kTaps), m_state(seed ? seed : 1) {
    if (!m_white.IsReady()) return;
    DesignNoiseBandPass(m_coef, 200, 3000);
    // Start full, so the first samples are as loud as the rest.
    for (int i = 0; i < kTaps; ++i) Next();
    m_bReady = 1;
}

double CHissSource::Next() {
    // xorshift64*
    m_state ^= m_state >> 12;
    m_state ^= m_state << 25;
    m_state ^= m_state >> 27;
    const std::uint64_t r = m_state * 0x2545F4914F6CDD1Dull;
    m_white.Push(static_cast<double>(r >> 11) * (2.0 / 9007199254740992.0) - 1.0);
    const double* w = m_white.Samples();
    // The band-pass is symmetric: taps at equal distance from the centre
    // share a coefficient.
    constexpr int centre = (kTaps - 1) / 2;
    double sum = m_coef[centre] * w[centre];
    for (int i = 0; i < centre; ++i) sum += m_coef[i] * (w[i] + w[kTaps - 1 - i]);
    return sum;
}
