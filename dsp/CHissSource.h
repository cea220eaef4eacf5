// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A receiver's own hiss: white noise from a generator of its own (the
// program's random draws are left alone), band-limited to 200..3000 Hz and
// scaled to an RMS of 1. It runs on for as long as it is asked for samples.

#include <cstdint>

#include "dsp/CSampleWindow.h"

class CHissSource {
public:
    static constexpr int kTaps = 63;

    explicit CHissSource(std::uint64_t seed = 0x9E3779B97F4A7C15ull);
    CHissSource(const CHissSource&) = delete;
    CHissSource& operator=(const CHissSource&) = delete;

    int IsReady() const { return m_bReady; }
    double Next();

private:
    double m_coef[kTaps] = {};
    CSampleWindow m_white;
    std::uint64_t m_state;
    int m_bReady = 0;
};
