// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a window or a test sees of a running session.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "contest/ContestLog.h"

enum class CallerState { kWaiting, kCalling, kInQso, kDone, kGone };

// "waiting", "calling", "in QSO", "done", "gone".
const char* CallerStateWord(CallerState state);

// One caller present in the session.
struct CallerView {
    std::string call;
    CallerState state = CallerState::kWaiting;
    double strengthDb = 0;  // 0 the strongest, down to -20
    int serial = 0;
    bool listens = true;    // false for one that calls over a QSO
    int callsLeft = 0;      // of its patience
    bool transmitting = false;
    bool worked = false;    // logged a QSO with the operator
};

// One transmission, in samples of the session's output.
struct Transmission {
    std::int64_t start = 0;
    std::int64_t end = 0;
    std::string who;   // a station's call, or "operator"
    std::string text;  // "K1ABC", "59 014", "CQ", "TU", "AGN", "K1ABC 59 003"
    // Who spoke it: "espeak:gmw/en-US+m3", "flite:kal", a call file
    // "K1ABC.WAV", or both, "K1ABC.WAV+flite:kal", when the call is the
    // file's and the rest is spoken.
    std::string voice;
    std::int64_t freq = 0;  // Hz
    // The sender's strength, dB to the loudest station (0 and below).
    double strengthDb = 0;
    bool operator==(const Transmission&) const = default;
};

// Speech made ahead: how far ahead of its use each clip was ready.
struct SpeechStats {
    int made = 0;
    // Generate found a caller's clip not made yet and had to wait for it.
    int waits = 0;
    // The same for the operator's messages: the call typed is spoken only
    // once it is sent.
    int operatorWaits = 0;
    // The shortest time, in samples of the session, from asking for a
    // caller's clip to its first use (-1 before any use).
    std::int64_t leastLead = -1;
};

// A consistent picture of the session, taken between two blocks.
struct ContestSnapshot {
    std::int64_t position = 0;  // samples generated
    bool operatorTransmitting = false;
    bool ended = false;
    int nextSerial = 1;
    std::int64_t vfoHz = 0;  // where the operator is tuned
    // Every caller that has joined, in the folder's order.
    std::vector<CallerView> callers;
    // The log and the timeline from these entries on (all of them unless
    // asked for less).
    std::size_t logFrom = 0;
    std::vector<LoggedQso> log;
    std::size_t timelineFrom = 0;
    std::vector<Transmission> timeline;
    SpeechStats speech;
};
