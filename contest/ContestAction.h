// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One thing the operator does: a transmission, a log entry, or the end.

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
};

struct ContestAction {
    ContestActionKind kind = ContestActionKind::kCq;
    std::string text;
    std::string rst;
    std::string nr;
    // A log entry's fields after the call, in the contest's order, where the
    // contest logs more than the report and serial.
    std::vector<std::string> fields{};

    bool IsTransmission() const {
        return kind != ContestActionKind::kLog && kind != ContestActionKind::kEnd &&
               kind != ContestActionKind::kHalt && kind != ContestActionKind::kTune;
    }
    bool operator==(const ContestAction&) const = default;
};

// The script's word for a kind ("cq", "call", "exch", "tu", "agn",
// "mycall", "qsob4", "qrz", "own", "log", "end", "halt", "tune").
const char* ActionWord(ContestActionKind kind);
