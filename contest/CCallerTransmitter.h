// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A caller's voice on the air: what it says (its call from its file or its
// speech, part of it, "again?", its exchange) put together, through its
// signal, sent on the air and logged.

#include <cstdint>
#include <memory>
#include <string>

#include "air/CAir.h"
#include "contest/CContestSpeech.h"
#include "contest/ContestSettings.h"
#include "contest/ContestStation.h"
#include "contest/ContestTypes.h"
#include "contest/SessionRules.h"
#include "dsp/CCallProcessor.h"

class CCallerTransmitter {
public:
    // The processing runs of the calls step ssbClock or fadeClock.
    CCallerTransmitter(const ContestSettings& settings, const CSessionRules& rules,
                       CContestSpeech& speech, CAir& air, SpeechStats& stats, int& ssbClock,
                       int& fadeClock);

    // Takes its work space; false when there is no memory for it.
    bool Start();
    // Its exchange asked of the speech, ahead of need, unless asked already.
    void AskExchange(ContestStation& s, std::int64_t now);
    // s, transmitter id, says s.timerSay from now on; what it said (its
    // call alone when its exchange could not be spoken).
    StationSay Send(ContestStation& s, int id, std::int64_t now);
    std::string SaidText(const ContestStation& s, StationSay say) const;

    // What a caller that sends part of its call says: the letters after the
    // digit of its home call ("ABC" of "K1ABC" and of "PA/K1ABC").
    static std::string PartialOf(const std::string& call);
    // A serial as sent, three digits at least.
    static std::string Serial3(int serial);

private:
    const ContestSettings& m_settings;
    const CSessionRules& m_rules;
    CContestSpeech& m_speech;
    CAir& m_air;
    SpeechStats& m_stats;
    int& m_nSsbClock;
    int& m_nFadeClock;
    std::unique_ptr<CCallProcessor> m_processor;
};
