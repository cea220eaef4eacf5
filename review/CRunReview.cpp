// SPDX-License-Identifier: GPL-3.0-or-later
#include "review/CRunReview.h"

// Follows a run through its events and feeds two stores: m_record takes the setup and the sounds,
// m_output the mixed samples. OnRunStart resets both together, so a sound's start sample and the
// positions in the kept output count from the same zero.
CRunReview::CRunReview(std::uint64_t samplesKept) : m_output(samplesKept) {}

void CRunReview::OnRunStart(const RunStartInfo& info) {
    RunSetup setup;
    setup.strCallFolder = info.strCallFolder;
    setup.nStations = info.nStations;
    setup.bSsb = info.bSsb;
    setup.bQsb = info.bQsb;
    setup.bDrift = info.bDrift;
    setup.bNoise = info.bNoise;
    setup.bLoop = info.bLoop;
    setup.bLog = info.bLog;
    setup.dNoiseLevel = info.dNoiseLevel;
    setup.nDivisor = info.nDivisor;
    m_record.Start(setup);
    m_output.Start();
    m_bRunning = true;
}

// Notes the number even if the call never begins to play, so that no burst is later given a number
// already in the log.
void CRunReview::OnCallLogged(const PlayedCall& call) { m_record.NoteCallNumber(call.nNumber); }

void CRunReview::OnCallBegun(const PlayedCall& call) {
    // A call without a shape was taken before anyone watched; it cannot be made again.
    if (call.sound.nSamples > 0)
        m_record.AddCall(call.nNumber, call.strName, call.nStartSample, call.sound);
}

void CRunReview::OnBurstBegun(const PlayedCall& burst) {
    m_record.AddBurst(burst.nStartSample, burst.sound);
}

void CRunReview::OnBlockMixed(const std::int16_t* samples, int count) {
    m_output.Append(samples, count);
}

void CRunReview::OnRunStop() {
    // Done before m_onStop, so its receiver finds the bursts numbered and the run marked as ended.
    m_record.NumberBursts();
    m_bRunning = false;
    if (m_onStop) m_onStop();
}
