// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One station of a session: who it is, how it sounds, what it does now.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "contest/CContestSpeech.h"
#include "contest/ContestSettings.h"
#include "contest/ContestTypes.h"
#include "dsp/CBandPassFilter.h"
#include "dsp/CSsbShifter.h"
#include "engine/CBandHook.h"
#include "world/StationRate.h"
#include "world/StationRecord.h"

// What a caller says in one transmission.
// kAgain: "again?", the operator's exchange was covered; kPartial: only
// the letters after the call's digit.
enum class StationSay { kCall, kCallTwice, kExchange, kCallTwiceExchange, kAgain, kPartial };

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
    std::unique_ptr<CBandPassFilter> filter;
    std::unique_ptr<CSsbShifter> shifter;
    double strengthDb = 0;
    double gain = 1;
    // The character as drawn: each transmission starts on the station's
    // own frequency, drifting within it as a pileup call does.
    double offset = 0, drift = 0, fadeDepth = 0, fadePhase = 0, fadeRate = 0;
    // Flutter on its transmissions, when the session has it.
    std::unique_ptr<CStationBand> band;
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

    bool transmitting = false;
    std::int64_t txStart = 0;
    std::int64_t txEnd = 0;
    bool txIsReply = false;
    std::int64_t lastTxEnd = -1;
    int buffer = -1;  // index into m_buffers while transmitting
};
