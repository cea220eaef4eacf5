// SPDX-License-Identifier: GPL-3.0-or-later
#include "stations/CStationSignal.h"

#include <cmath>

#include "dsp/SampleClock.h"

// Holds one station's sound and applies it to each transmission. Filter and shifter are made
// together or not at all; the character is then drawn on the shifter, Keep copies it out, and
// Process puts that copy back before every run, so Prepare must have succeeded first.
bool CStationSignal::Prepare() {
    m_pFilter = std::make_unique<CBandPassFilter>();
    m_pShifter = std::make_unique<CSsbShifter>();
    if (m_pFilter->IsReady() && m_pShifter->IsReady()) return true;
    m_pFilter.reset();
    m_pShifter.reset();
    return false;
}

void CStationSignal::Keep() {
    m_dOffset = m_pShifter->Offset();
    m_dDrift = m_pShifter->Drift();
    m_dFadeDepth = m_pShifter->FadeDepth();
    m_dFadePhase = m_pShifter->FadePhase();
    m_dFadeRate = m_pShifter->FadeRate();
}

void CStationSignal::SetStrength(double db) {
    m_dStrengthDb = db;
    // An amplitude ratio: 20 dB gives 10, -20 dB gives 0.1.
    m_dGain = std::pow(10.0, db / 20);
}

void CStationSignal::Process(CCallProcessor& processor, std::int16_t* out, int n, bool ssb,
                             int& ssbClock, int& fadeClock) {
    m_pShifter->RestoreCharacter(m_dOffset, m_dDrift, m_dFadeDepth, m_dFadePhase, m_dFadeRate);
    if (ssb) {
        const int t = ssbClock;
        // Reducing n first keeps the sum small; this run still starts at the old clock, t.
        ssbClock = (t + n % kClockPeriod) % kClockPeriod;
        processor.BeginSsb(*m_pFilter, *m_pShifter, out, n, t);
    } else {
        const int t = fadeClock;
        fadeClock = (t + n % kClockPeriod) % kClockPeriod;
        processor.BeginFadeOnly(*m_pShifter, out, n, t);
    }
    processor.Finish();
    // Flutter works in place on finished samples, so it comes last.
    if (m_pBand) {
        m_pBand->BeginCall(out, n);
        m_pBand->ProcessTo(n);
    }
}
