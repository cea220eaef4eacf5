// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The band's noise in a session: one burst after another, each with its
// own floor, length and fading, through the same SSB path as a call.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "contest/CContestRandom.h"
#include "dsp/CBandPassFilter.h"
#include "dsp/CCallProcessor.h"
#include "dsp/CSsbShifter.h"
#include "radio/IBandSound.h"
#include "sim/ISampleEvents.h"

class CBandNoise : public ISampleEvents, public IBandSound {
public:
    // sampleClock is the processing clock the stations' calls share with it.
    CBandNoise(std::uint32_t seed, int& sampleClock);

    // The first burst at sample 0, level its loudness; false with error
    // set when there is no memory for it. Until then there is no noise.
    bool Start(double level, std::string& error);

    bool RunDue(std::int64_t now) override;
    std::int64_t NextAfter(std::int64_t now) const override;
    void AddToMix(double* mix, std::int64_t now, std::size_t n) override;

private:
    void NextBurst(std::int64_t now);

    CContestRandom m_random;
    int& m_nSampleClock;
    double m_dLevel = 0;
    std::unique_ptr<CCallProcessor> m_processor;
    CBandPassFilter m_filter;
    CSsbShifter m_shifter;
    std::vector<int> m_hops;
    std::vector<std::int16_t> m_noise;
    bool m_bOn = false;
    std::int64_t m_nStart = 0;
    std::int64_t m_nEnd = 0;
};
