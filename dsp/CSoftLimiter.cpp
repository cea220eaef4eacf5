// SPDX-License-Identifier: GPL-3.0-or-later
#include "dsp/CSoftLimiter.h"

#include <cmath>

namespace {
// One pole, 60 ms.
const double kRelease = 1.0 - std::exp(-1.0 / (0.060 * 11025));
}  // namespace

CSoftLimiter::CSoftLimiter() : m_input(kLookahead), m_need(kLookahead), m_gain(kLookahead) {
    if (!m_input.IsReady() || !m_need.IsReady() || !m_gain.IsReady()) return;
    Clear();
    m_bReady = 1;
}

void CSoftLimiter::Clear() {
    m_input.Clear();
    m_need.Clear();
    m_gain.Clear();
    for (int i = 0; i < kLookahead; ++i) {
        m_need.Push(1.0);
        m_gain.Push(1.0);
    }
    m_dReleased = 1;
    m_nBelowOne = 0;
    m_nGainBelow = 0;
}

double CSoftLimiter::Step(double x) {
    const double magnitude = std::fabs(x);
    const double need = magnitude > kFullScale ? kFullScale / magnitude : 1.0;
    if (m_need.Ago(kLookahead - 1) < 1.0) --m_nBelowOne;
    m_need.Push(need);
    if (need < 1.0) ++m_nBelowOne;

    // The least gain any of the last kLookahead samples needs...
    double held = 1.0;
    if (m_nBelowOne > 0) {
        const double* n = m_need.Samples();
        for (int i = 0; i < kLookahead; ++i) held = n[i] < held ? n[i] : held;
    }
    // ...taken at once, given back slowly...
    if (held < m_dReleased) {
        m_dReleased = held;
    } else {
        m_dReleased += (held - m_dReleased) * kRelease;
        if (held == 1.0 && m_dReleased > 1.0 - 1e-7) m_dReleased = 1.0;
    }
    if (m_gain.Ago(kLookahead - 1) < 1.0) --m_nGainBelow;
    m_gain.Push(m_dReleased);
    if (m_dReleased < 1.0) ++m_nGainBelow;
    m_input.Push(x);

    // ...and averaged over the look-ahead: every gain in the average already
    // held the peak of the sample going out, so the average cannot exceed it.
    if (m_nGainBelow == 0) return m_input.Ago(kDelay);
    double sum = 0;
    const double* g = m_gain.Samples();
    for (int i = 0; i < kLookahead; ++i) sum += g[i];
    double y = m_input.Ago(kDelay) * (sum / kLookahead);
    if (y > kFullScale) y = kFullScale;
    if (y < -kFullScale) y = -kFullScale;
    return y;
}
