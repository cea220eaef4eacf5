// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Static crashes (QRN): impulses arriving at random, perSecond on average,
// each a burst of wide-band noise that rises in 0.45 ms and decays
// exponentially (its amplitude falls by 1/e in 20 to 200 ms), its peak drawn
// over 20 dB below the loudest; between them a faint crackle of short clicks.
// The noise is band-limited to the speech passband (300..2700 Hz), as a
// receiver passes it. Draws come from a generator of its own.

#include <cstdint>

#include "dsp/CBandRandom.h"
#include "dsp/CSampleWindow.h"

class CStaticCrashes {
public:
    static constexpr int kTaps = 63;
    static constexpr int kRiseSamples = 5;
    static constexpr double kShortestDecay = 0.020;  // seconds
    static constexpr double kLongestDecay = 0.200;
    static constexpr double kPeakSpreadDb = 20;
    // Crashes sounding at once; a new one beyond that replaces the faintest.
    static constexpr int kMaxCrashes = 8;

    // loudestRms: the noise's RMS at the peak of the loudest crash.
    CStaticCrashes(std::uint64_t seed, double perSecond, double loudestRms);
    CStaticCrashes(const CStaticCrashes&) = delete;
    CStaticCrashes& operator=(const CStaticCrashes&) = delete;

    int IsReady() const { return m_bReady; }
    void SetLoudest(double rms) { m_dLoudest = rms; }

    double Next();
    // What was drawn so far: crashes begun and the mean of their decay times.
    long Count() const { return m_nCount; }
    double MeanDecay() const { return m_nCount ? m_dDecaySum / m_nCount : 0; }
    // Adds the next n samples into a block, clipped to 16 bits.
    void AddTo(std::int16_t* block, int n);

private:
    struct Crash {
        double amplitude = 0;  // at its peak
        double level = 0;      // now
        double decay = 1;      // per sample
        int rise = 0;          // samples of the rise still to come
    };
    void StartCrash();
    double Envelope();

    CBandRandom m_random;
    double m_coef[kTaps] = {};
    CSampleWindow m_white;
    double m_dMeanGap;  // samples
    double m_dLoudest;
    double m_dClickDecay;
    double m_dToNext = 0;
    double m_dDecayPhase = 0;
    double m_dToClick = 0;
    double m_dClick = 0;
    Crash m_crashes[kMaxCrashes];
    long m_nCount = 0;
    double m_dDecaySum = 0;
    int m_bReady = 0;
};
