// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The receiver's passband: a linear-phase FIR band-pass whose edges can be
// moved while it runs. A new band is designed on the spot and faded in over
// kFadeSamples, so a move is heard without a click. Off, it is a plain delay
// of the same length, so switching it keeps the sound in time.

#include "dsp/CSampleWindow.h"

class CReceiverFilter {
public:
    static constexpr int kTaps = 127;
    static constexpr int kCentre = (kTaps - 1) / 2;
    static constexpr int kDelay = kCentre;
    static constexpr int kFadeSamples = 256;

    CReceiverFilter();
    CReceiverFilter(const CReceiverFilter&) = delete;
    CReceiverFilter& operator=(const CReceiverFilter&) = delete;

    int IsReady() const { return m_bReady; }

    // The band to move to (on false: no filter).
    void SetBand(bool on, int lowHz, int highHz);

    double Step(double x);

    // Forgets the sound; the band stays.
    void Clear() { m_history.Clear(); }

private:
    struct Band {
        bool on = false;
        int lowHz = 0;
        int highHz = 0;
        bool operator==(const Band&) const = default;
    };

    // The output of coefficient set k for the window w.
    double Sum(int k, const double* w) const;
    void Design(int k, const Band& band);

    double m_window[kTaps] = {};
    double m_coef[2][kTaps] = {};  // the band heard and the one fading in
    Band m_band[2];
    Band m_wanted;
    int m_nCurrent = 0;
    int m_nFade = -1;  // samples faded so far, -1 when no fade runs
    CSampleWindow m_history;
    int m_bReady = 0;
};
