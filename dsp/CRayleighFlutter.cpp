// SPDX-License-Identifier: GPL-3.0-or-later
#include "dsp/CRayleighFlutter.h"

#include <cmath>

#include "dsp/FirDesign.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
// 11025 / 64 is about 172.3 points a second. The widest spread of 30 Hz needs a low-pass at only
// 15 Hz, far below half that rate.
constexpr double kPointRate = 11025.0 / CRayleighFlutter::kSubRate;
}  // namespace

CRayleighFlutter::CRayleighFlutter(std::uint64_t seed, std::uint64_t stream)
    : m_random(seed, stream), m_input(kHilbertTaps), m_re(kLowPassTaps), m_im(kLowPassTaps) {
    if (!m_input.IsReady() || !m_re.IsReady() || !m_im.IsReady()) return;
    double window[kHilbertTaps];
    KaiserWindow(window, kHilbertTaps, 6.0);
    DesignHilbert(m_hilbert, window, kHilbertTaps);
    KaiserWindow(m_window, kLowPassTaps, 6.0);
    m_bReady = 1;
    Begin(20);
}

// Redesigns the low-pass from the stored window, so it can be called again for each new spread. It
// returns at once when a buffer could not be allocated.
void CRayleighFlutter::Begin(double spreadHz) {
    if (!m_bReady) return;
    m_dSpread = spreadHz;
    // A low-pass at half the spread: the process's spectrum is spread wide.
    const double fc = spreadHz / 2 / kPointRate;
    constexpr int centre = (kLowPassTaps - 1) / 2;
    double energy = 0;
    for (int i = 0; i < kLowPassTaps; ++i) {
        const int k = i - centre;
        // A windowed sinc; at k = 0 the quotient would be 0 / 0, so its limit 2 * fc stands in.
        // For a 20 Hz spread fc is 10 / 172.3, about 0.058.
        const double v = k == 0 ? 2 * fc : std::sin(2 * kPi * fc * k) / (kPi * k);
        m_lowPass[i] = v * m_window[i];
        energy += m_lowPass[i] * m_lowPass[i];
    }
    // Each part of the gain a variance of 1/2: a mean power of 1.
    const double scale = std::sqrt(0.5 / energy);
    for (double& c : m_lowPass) c *= scale;
    m_input.Clear();
    // Pushing a full window of draws replaces everything left from the previous run, so the first
    // point is already at full strength.
    for (int i = 0; i < kLowPassTaps; ++i) {
        m_re.Push(m_random.Gaussian());
        m_im.Push(m_random.Gaussian());
    }
    // Each call moves the newer point into the older one's place. Two are needed to replace both
    // ends of the interpolation; after one, the gain would still start from the old run.
    NextPoint();
    NextPoint();
    m_nPhase = 0;
}

void CRayleighFlutter::NextPoint() {
    m_re.Push(m_random.Gaussian());
    m_im.Push(m_random.Gaussian());
    const double* re = m_re.Samples();
    const double* im = m_im.Samples();
    double gr = 0, gi = 0;
    for (int i = 0; i < kLowPassTaps; ++i) {
        gr += m_lowPass[i] * re[i];
        gi += m_lowPass[i] * im[i];
    }
    m_gr0 = m_gr1;
    m_gi0 = m_gi1;
    m_gr1 = gr;
    m_gi1 = gi;
}

double CRayleighFlutter::Step(double x) {
    m_input.Push(x);
    const double* w = m_input.Samples();
    // The transformer is odd about its centre, zero at even lags.
    double quadrature = 0;
    for (int k = 1; k <= kDelay; k += 2)
        quadrature += m_hilbert[kDelay + k] * (w[kDelay - k] - w[kDelay + k]);
    const double f = static_cast<double>(m_nPhase) / kSubRate;
    const double gr = m_gr0 + (m_gr1 - m_gr0) * f;
    const double gi = m_gi0 + (m_gi1 - m_gi0) * f;
    // The fraction runs from 0 to 63/64. The next sample then starts at 0 on what was the newer
    // point, so the gain has no jump.
    if (++m_nPhase == kSubRate) {
        m_nPhase = 0;
        NextPoint();
    }
    // The real part of (gr + j gi) * (sound + j quadrature), with both parts taken at the window's
    // centre.
    return gr * w[kDelay] - gi * quadrature;
}
