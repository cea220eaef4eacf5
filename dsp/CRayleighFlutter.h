// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Auroral flutter: fast Rayleigh fading. A complex Gaussian process, low-pass
// filtered so that its spectrum spans -spread/2..+spread/2 Hz (the spread is
// the width of the fading's spectrum, 10 to 30 Hz on an auroral path), scales
// and turns the analytic signal (the sound plus j times its Hilbert
// transform); the real part is the faded sound. Its power is that of the
// input on average. The process runs at 1/kSubRate of the sample rate and
// is interpolated between. Draws come from a generator of its own.

#include <cstdint>

#include "dsp/CBandRandom.h"
#include "dsp/CSampleWindow.h"

class CRayleighFlutter {
public:
    static constexpr int kHilbertTaps = 101;
    static constexpr int kDelay = (kHilbertTaps - 1) / 2;
    static constexpr int kSubRate = 64;
    static constexpr int kLowPassTaps = 101;  // at the process's rate
    static constexpr double kShortestSpread = 10;
    static constexpr double kLongestSpread = 30;

    CRayleighFlutter(std::uint64_t seed, std::uint64_t stream);
    CRayleighFlutter(const CRayleighFlutter&) = delete;
    CRayleighFlutter& operator=(const CRayleighFlutter&) = delete;

    int IsReady() const { return m_bReady; }

    // Starts afresh with the given spread: the input history is cleared and
    // the process is already running at its full strength.
    void Begin(double spreadHz);
    // One sample in, the sample kDelay before it out, faded.
    double Step(double x);
    double Spread() const { return m_dSpread; }
    CBandRandom& Random() { return m_random; }

private:
    void NextPoint();

    CBandRandom m_random;
    double m_hilbert[kHilbertTaps] = {};
    double m_window[kLowPassTaps] = {};
    double m_lowPass[kLowPassTaps] = {};
    CSampleWindow m_input;
    CSampleWindow m_re;  // the process's white input
    CSampleWindow m_im;
    double m_dSpread = 0;
    // The gain at the last two points, and where between them the next sample lies.
    double m_gr0 = 1, m_gi0 = 0, m_gr1 = 1, m_gi1 = 0;
    int m_nPhase = 0;
    int m_bReady = 0;
};
