// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keeps a loud sound inside full scale without clipping it: it looks ahead
// kLookahead samples, lowers the gain smoothly before a peak that would pass
// full scale so that the peak just reaches it, and lets the gain back up over
// about 60 ms. While nothing would pass full scale its gain is exactly 1 and
// the sound comes out unchanged, kDelay samples late.

#include "dsp/CSampleWindow.h"

class CSoftLimiter {
public:
    static constexpr int kLookahead = 32;
    static constexpr int kDelay = kLookahead - 1;
    static constexpr double kFullScale = 32767.0;

    CSoftLimiter();
    CSoftLimiter(const CSoftLimiter&) = delete;
    CSoftLimiter& operator=(const CSoftLimiter&) = delete;

    int IsReady() const { return m_bReady; }

    // One sample in, the sample kDelay before it out, within +-kFullScale.
    double Step(double x);

    void Clear();

private:
    CSampleWindow m_input;
    CSampleWindow m_need;  // the gain each sample needs, 1 for most
    CSampleWindow m_gain;  // the held and released gain
    double m_dReleased = 1;
    int m_nBelowOne = 0;   // entries under 1 in m_need
    int m_nGainBelow = 0;  // and in m_gain
    int m_bReady = 0;
};
