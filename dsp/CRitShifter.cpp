// SPDX-License-Identifier: GPL-3.0-or-later
#include "dsp/CRitShifter.h"

#include <cmath>

#include "dsp/FirDesign.h"

namespace {
constexpr double kTwoPi = 6.28318530717958647692;
constexpr double kRate = 11025.0;
// Flat within 0.1 % from 200 Hz to 5300 Hz.
constexpr double kHilbertBeta = 6.0;
}  // namespace

CRitShifter::CRitShifter() : m_input(kTaps), m_real(kCentre + 1), m_imag(kTaps) {
    if (!m_input.IsReady() || !m_real.IsReady() || !m_imag.IsReady()) return;
    double window[kTaps];
    double h[kTaps];
    KaiserWindow(window, kTaps, kHilbertBeta);
    DesignHilbert(h, window, kTaps);
    for (int k = 0; k <= kCentre; ++k) m_coef[k] = h[kCentre + k];
    m_bReady = 1;
}

double CRitShifter::Quadrature(const double* w) const {
    // h[k] = -h[-k]: the sum pairs the samples k before and after the centre.
    double q = 0;
    for (int k = 1; k <= kCentre; k += 2) q += m_coef[k] * (w[kCentre - k] - w[kCentre + k]);
    return q;
}

double CRitShifter::Step(double x) {
    m_input.Push(x);
    const double* w = m_input.Samples();
    const double i = w[kCentre];
    const double q = Quadrature(w);

    const double c = m_dCos;
    const double s = m_dSin;
    m_real.Push(i * c - q * s);
    m_imag.Push(i * s + q * c);

    // Half of (real minus the Hilbert transform of imaginary) keeps the
    // positive frequencies of the turned signal and drops the negative ones.
    const double y = 0.5 * (m_real.Ago(kCentre) - Quadrature(m_imag.Samples()));

    if (m_dShift != m_dTarget) {
        const double d = m_dTarget - m_dShift;
        m_dShift = std::fabs(d) <= kGlideHzPerSample
                       ? m_dTarget
                       : m_dShift + (d > 0 ? kGlideHzPerSample : -kGlideHzPerSample);
        m_dStepCos = std::cos(kTwoPi * m_dShift / kRate);
        m_dStepSin = std::sin(kTwoPi * m_dShift / kRate);
    }
    // The carrier turns on by the shift's angle; pulled back onto the unit
    // circle every sample, so rounding never grows.
    const double nc = c * m_dStepCos - s * m_dStepSin;
    const double ns = c * m_dStepSin + s * m_dStepCos;
    const double k = 1.5 - 0.5 * (nc * nc + ns * ns);
    m_dCos = nc * k;
    m_dSin = ns * k;
    return y;
}

void CRitShifter::Clear() {
    m_input.Clear();
    m_real.Clear();
    m_imag.Clear();
}
