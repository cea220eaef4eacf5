// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One station of a session: who it is (its record), its voice, its signal,
// and what it does now as a caller. Its transmissions are the air's.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "contest/CContestSpeech.h"
#include "contest/ContestSettings.h"
#include "contest/ContestTypes.h"
#include "stations/CStationSignal.h"
#include "stations/StationSay.h"
#include "world/StationRate.h"
#include "world/StationRecord.h"

struct ContestStation {
    std::string file;
    std::string call;
    StationRecord record;  // where it is (from the world only)
    ContestVoice voice;
    std::vector<std::int16_t> samples;  // the call file, once read
    // Its call spoken, for a station without a call file.
    std::shared_ptr<SpeechClip> callClip;
    std::shared_ptr<SpeechClip> againClip;  // "again?", on the air
    // Its call's last letters, for its first call of a visit, when it is
    // one that sends only part of its call.
    std::shared_ptr<SpeechClip> partialClip;
    bool partialNext = false;
    StationRate rate;
    int nextSerial = 1;  // after a QSO with the operator
    bool loaded = false;
    bool unreadable = false;
    bool drawn = false;  // character, strength and serial drawn
    CStationSignal signal;
    int serial = 0;
    // A LID's first try at its serial this visit, corrected at once (0: none).
    int wrongSerial = 0;
    std::shared_ptr<SpeechClip> exchange;  // "five nine" and the serial
    int exchangeSerial = -1;
    std::int64_t exchangeAskedAt = 0;
    bool exchangeUsed = false;

    bool present = false;  // waiting, calling or in QSO
    std::int64_t leftAt = -1;
    bool everJoined = false;
    CallerState state = CallerState::kGone;
    bool listens = true;
    int callsLeft = 0;
    std::int64_t delay = 0;
    std::int64_t timer = -1;  // when its next transmission begins
    StationSay timerSay = StationSay::kCall;
    bool timerIsReply = false;
    bool worked = false;
    bool gotExchange = false;
    bool sentExchange = false;  // to the operator, in this QSO
    bool tailEnd = false;       // its next call goes over the end of a TU
    int heardSerial = 0;
    StationSay lastSaid = StationSay::kCall;
};
