// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One thing the operator does: a transmission, a log entry, or the end.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

enum class ContestActionKind {
    kCq,         // "CQ contest" and the operator's call
    kCall,       // text: a call, or a partial with "?"
    kExchange,   // text: the call, then "five nine" and the operator's serial
    kTu,         // "thank you" and the operator's call
    kAgn,        // "again?"
    kMyCall,     // the operator's call alone
    kQsoBefore,  // to a dupe: "QSO before, thank you" and the operator's call
    kQrz,        // "QRZ?" and the operator's call: who is calling?
    kOwn,        // text: "F9" to "F12", a message the operator recorded
    kLog,        // text: the call logged, with rst and nr as typed
    kEnd,        // the session ends
    kHalt,       // the message going out stops here (the Escape key)
    kTune,       // text: a frequency in Hz, or "+HZ"/"-HZ" from the VFO's
    kSay,        // text: a recording of the operator's, recognised before it is applied
    kTalk,       // the talk key went down: he transmits until what he said is sent
};

struct ContestAction {
    ContestActionKind kind = ContestActionKind::kCq;
    std::string text;
    std::string rst;
    std::string nr;
    // A log entry's fields after the call, in the contest's order, where the
    // contest logs more than the report and serial.
    std::vector<std::string> fields{};
    // Spoken, not typed: his own samples at the session's rate go out in
    // place of the message's sound; heard is what was recognised of them
    // ("K1ABC 59 012") and voiceName where they came from.
    std::shared_ptr<const std::vector<std::int16_t>> voice{};
    std::string heard{};
    std::string voiceName{};

    bool IsTransmission() const {
        return kind != ContestActionKind::kLog && kind != ContestActionKind::kEnd &&
               kind != ContestActionKind::kHalt && kind != ContestActionKind::kSay &&
               kind != ContestActionKind::kTune;
    }
    bool operator==(const ContestAction&) const = default;
};

// The script's word for a kind ("cq", "call", "exch", "tu", "agn",
// "mycall", "qsob4", "qrz", "own", "log", "end", "halt", "say", "tune").
const char* ActionWord(ContestActionKind kind);
