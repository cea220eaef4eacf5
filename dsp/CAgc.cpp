// SPDX-License-Identifier: GPL-3.0-or-later
#include "dsp/CAgc.h"

#include <cmath>

namespace {
// Levels a stream sample by sample: Step takes the larger peak of the current and previous chunks,
// moves the detector a fraction of the way towards it, and scales the sample by the resulting
// gain.
constexpr double kRate = 11025.0;
// The fraction of the remaining distance covered per sample: 0.002 s is 22.05 samples, giving
// about 0.044.
double Coefficient(double seconds) { return 1.0 - std::exp(-1.0 / (seconds * kRate)); }
}  // namespace

CAgc::CAgc() : m_dAttack(Coefficient(kAttackSeconds)), m_dRelease(Coefficient(1.0)) {}

void CAgc::SetRelease(double seconds) { m_dRelease = Coefficient(seconds); }

void CAgc::SetLevels(double target, double threshold) {
    m_dTarget = target;
    m_dThreshold = threshold;
}

double CAgc::Gain() const {
    // At the default levels the largest gain is 8192 / 820, about 10.
    return m_dTarget / (m_dDetector > m_dThreshold ? m_dDetector : m_dThreshold);
}

double CAgc::Step(double x) {
    const double magnitude = std::fabs(x);
    if (magnitude > m_dPeak) m_dPeak = magnitude;
    const double r = m_dPeak > m_dLastPeak ? m_dPeak : m_dLastPeak;
    if (++m_nInChunk == kChunk) {
        m_nInChunk = 0;
        m_dLastPeak = m_dPeak;
        m_dPeak = 0;
    }
    m_dDetector += (r - m_dDetector) * (r > m_dDetector ? m_dAttack : m_dRelease);
    return x * Gain();
}

void CAgc::Clear() {
    m_dDetector = m_dThreshold;
    m_dPeak = m_dLastPeak = 0;
    m_nInChunk = 0;
}
