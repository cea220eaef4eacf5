// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a station is heard: its character (where on the frequency its voice
// sits, its drift and fading), its filter and shifter, flutter where the band
// has it, and its strength. Each transmission starts from the character as it
// was drawn, so every call of a station sounds the same.

#include <cstdint>
#include <memory>

#include "dsp/CBandPassFilter.h"
#include "dsp/CCallProcessor.h"
#include "dsp/CSsbShifter.h"
#include "engine/CBandHook.h"

class CStationSignal {
public:
    // Takes the filter and shifter; false when there is no memory for them.
    bool Prepare();
    bool Prepared() const { return m_pShifter != nullptr; }
    // Where the character is drawn, before Keep.
    CSsbShifter& Shifter() { return *m_pShifter; }
    // The character drawn on the shifter is the station's from now on.
    void Keep();
    void SetStrength(double db);
    void SetFlutter(std::unique_ptr<CStationBand> band) { m_pBand = std::move(band); }

    double StrengthDb() const { return m_dStrengthDb; }
    double Gain() const { return m_dGain; }

    // The n samples in processor's input, through the station's path, to out.
    // The runs share their clocks: ssb's for the SSB path, fade's for fading
    // only; each moves on by n.
    void Process(CCallProcessor& processor, std::int16_t* out, int n, bool ssb, int& ssbClock,
                 int& fadeClock);

private:
    std::unique_ptr<CBandPassFilter> m_pFilter;
    std::unique_ptr<CSsbShifter> m_pShifter;
    std::unique_ptr<CStationBand> m_pBand;
    double m_dOffset = 0, m_dDrift = 0, m_dFadeDepth = 0, m_dFadePhase = 0, m_dFadeRate = 0;
    double m_dStrengthDb = 0;
    double m_dGain = 1;
};
