// SPDX-License-Identifier: GPL-3.0-or-later
#include "dsp/CReceiverFilter.h"

#include "dsp/FirDesign.h"

namespace {
// At least 55 dB down a third of an octave outside the band.
constexpr double kBeta = 5.0;
}  // namespace

CReceiverFilter::CReceiverFilter() : m_history(kTaps) {
    if (!m_history.IsReady()) return;
    KaiserWindow(m_window, kTaps, kBeta);
    // The band is still off here, so this stores a single 1 at the centre: a delay of 63 samples.
    Design(0, m_band[0]);
    m_bReady = 1;
}

// Only notes the wish. Step takes it up when no fade is running, so of several changes made during
// a fade only the last is designed.
void CReceiverFilter::SetBand(bool on, int lowHz, int highHz) {
    m_wanted = on ? Band{true, lowHz, highHz} : Band{};
}

void CReceiverFilter::Design(int k, const Band& band) {
    m_band[k] = band;
    if (band.on) {
        DesignBandPass(m_coef[k], m_window, kTaps, band.lowHz, band.highHz);
    } else {
        for (double& c : m_coef[k]) c = 0;
        m_coef[k][kCentre] = 1;
    }
}

double CReceiverFilter::Sum(int k, const double* w) const {
    // The same result as summing with the lone centre coefficient, without the work.
    if (!m_band[k].on) return w[kCentre];
    const double* c = m_coef[k];
    double sum = c[kCentre] * w[kCentre];
    for (int i = 0; i < kCentre; ++i) sum += c[i] * (w[i] + w[kTaps - 1 - i]);
    return sum;
}

double CReceiverFilter::Step(double x) {
    if (m_nFade < 0 && !(m_wanted == m_band[m_nCurrent])) {
        Design(1 - m_nCurrent, m_wanted);
        m_nFade = 0;
    }
    m_history.Push(x);
    const double* w = m_history.Samples();
    const double y = Sum(m_nCurrent, w);
    if (m_nFade < 0) return y;
    // The weight is taken mid-step, from 0.5/256 to 255.5/256, so the fade is symmetrical.
    const double a = (m_nFade + 0.5) / kFadeSamples;
    const double mixed = y + a * (Sum(1 - m_nCurrent, w) - y);
    // The faded-in set becomes the current one, and the other slot is free for the next design.
    if (++m_nFade == kFadeSamples) {
        m_nCurrent = 1 - m_nCurrent;
        m_nFade = -1;
    }
    return mixed;
}
