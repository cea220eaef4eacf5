// SPDX-License-Identifier: GPL-3.0-or-later
#include "band/COffsetReceiver.h"

#include <cmath>

namespace {
constexpr double kRate = 11025;
constexpr double kTwoPi = 6.283185307179586;
// The low-pass edge lies this far beyond half the passband: the passband's
// own edges come through nearly whole.
constexpr double kEdgeHz = 150;
constexpr double kBeta = 6.0;

// I0 by its series, for the Kaiser window; the terms fall fast for beta 6.
double KaiserI0(double x) {
    double sum = 1, term = 1;
    for (int k = 1; k < 40; ++k) {
        term *= (x / (2.0 * k)) * (x / (2.0 * k));
        sum += term;
    }
    return sum;
}
}  // namespace

COffsetReceiver::COffsetReceiver(int lowHz, int highHz)
    : m_nLowHz(lowHz < 0 ? 0 : lowHz), m_nHighHz(highHz > lowHz ? highHz : lowHz + 100) {
    // Windowed sinc low-pass, its gain at 0 Hz made exactly 1.
    const double cutoff = kTwoPi * ((m_nHighHz - m_nLowHz) / 2.0 + kEdgeHz) / kRate;
    double sum = 0;
    for (int k = 0; k <= kHalf; ++k) {
        const double r = double(k) / kHalf;
        const double window = KaiserI0(kBeta * std::sqrt(1.0 - r * r)) / KaiserI0(kBeta);
        const double sinc =
            k == 0 ? cutoff / (kTwoPi / 2) : std::sin(cutoff * k) / (kTwoPi / 2 * k);
        m_coef[size_t(k)] = sinc * window;
        sum += k == 0 ? m_coef[0] : 2 * m_coef[size_t(k)];
    }
    for (double& c : m_coef) c /= sum;
    const double centre = kTwoPi * (m_nLowHz + m_nHighHz) / 2.0 / kRate;
    m_centreStepC = std::cos(centre);
    m_centreStepS = std::sin(centre);
}

void COffsetReceiver::SetOffset(double hz) {
    m_dOffset = hz;
    m_offStepC = std::cos(kTwoPi * hz / kRate);
    m_offStepS = std::sin(kTwoPi * hz / kRate);
}

bool COffsetReceiver::Audible(double df) const {
    // The sideband is the passband's width; the low-pass skirts add 500 Hz.
    return std::fabs(df) < (m_nHighHz - m_nLowHz) + 2 * kEdgeHz + 500;
}

void COffsetReceiver::Reset() {
    m_txI = m_txQ = m_rxI = m_rxQ = SLine{};
    m_nPos = 0;
    m_centreC = 1, m_centreS = 0;
    m_offC = 1, m_offS = 0;
}

void COffsetReceiver::Rotate(double& c, double& s, double stepC, double stepS) {
    const double nc = c * stepC - s * stepS;
    const double ns = c * stepS + s * stepC;
    // Pulls the phasor back to unit length, so no error grows over hours.
    const double g = 1.5 - 0.5 * (nc * nc + ns * ns);
    c = nc * g;
    s = ns * g;
}

double COffsetReceiver::Filter(SLine& line, double x) const {
    line.v[size_t(m_nPos)] = x;
    line.v[size_t(m_nPos + kTaps)] = x;
    // The window of the last kTaps samples, oldest first.
    const double* w = line.v.data() + m_nPos + 1;
    double acc = m_coef[0] * w[kHalf];
    for (int k = 1; k <= kHalf; ++k) acc += m_coef[size_t(k)] * (w[kHalf - k] + w[kHalf + k]);
    return acc;
}

double COffsetReceiver::Process(double x) {
    // His sideband as complex baseband: mixed down by the centre, low-passed.
    const double bi = Filter(m_txI, x * m_centreC);
    const double bq = Filter(m_txQ, -x * m_centreS);
    // Moved by the offset.
    const double mi = bi * m_offC - bq * m_offS;
    const double mq = bi * m_offS + bq * m_offC;
    // The receiver's passband, then back up to audio.
    const double ri = Filter(m_rxI, mi);
    const double rq = Filter(m_rxQ, mq);
    const double y = 2.0 * (ri * m_centreC - rq * m_centreS);
    m_nPos = m_nPos + 1 == kTaps ? 0 : m_nPos + 1;
    Rotate(m_centreC, m_centreS, m_centreStepC, m_centreStepS);
    Rotate(m_offC, m_offS, m_offStepC, m_offStepS);
    return y;
}

void COffsetReceiver::ProcessBlock(const double* in, double* out, int n) {
    for (int i = 0; i < n; ++i) out[i] = Process(in[i]);
}
