// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The clarifier: moves every frequency of the sound by a shift in Hz, up for a
// positive shift, as a receiver's RIT does. The sound is made analytic by a
// Hilbert transformer, turned by a carrier whose phase runs on without a
// break when the shift changes, and only its positive frequencies are kept:
// what a shift moves below zero is the other sideband and is not heard, as on
// a receiver. The output lags the input by kDelay samples.

#include "dsp/CSampleWindow.h"

class CRitShifter {
public:
    static constexpr int kTaps = 127;
    static constexpr int kCentre = (kTaps - 1) / 2;
    static constexpr int kDelay = 2 * kCentre;
    // How fast the shift follows a new setting, in Hz per sample: a full
    // swing takes about 50 ms.
    static constexpr double kGlideHzPerSample = 6.0;

    CRitShifter();
    CRitShifter(const CRitShifter&) = delete;
    CRitShifter& operator=(const CRitShifter&) = delete;

    int IsReady() const { return m_bReady; }

    // The shift to glide to.
    void SetShift(double hz) { m_dTarget = hz; }
    double Shift() const { return m_dShift; }

    double Step(double x);

    // Forgets the sound; the shift and the carrier's phase stay.
    void Clear();

private:
    // The Hilbert transform at the centre of a window of kTaps samples.
    double Quadrature(const double* w) const;

    double m_coef[kCentre + 1] = {};  // by lag; only odd lags are non-zero
    CSampleWindow m_input;
    CSampleWindow m_real;  // the turned signal's real part
    CSampleWindow m_imag;  // and its imaginary part
    double m_dTarget = 0;
    double m_dShift = 0;
    double m_dCos = 1;  // the carrier
    double m_dSin = 0;
    double m_dStepCos = 1;  // and its turn per sample
    double m_dStepSin = 0;
    int m_bReady = 0;
};
