// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The operator's fixed messages, one table for the keys, the session and the
// recording of them: what each key sends, what speech says when the operator
// has recorded nothing, and the file a recording of it is kept in. The
// exchange and his call are made from the call typed, so they are not here.

#include <string>
#include <vector>

#include "contest/ContestAction.h"
#include "stations/HeardMessage.h"
#include "takes/CTakeList.h"

struct OperatorMessage {
    ContestActionKind kind;
    int key;             // the function key that sends it
    const char* name;    // what the window calls it: "QSO before"
    const char* logged;  // its text in the session's timeline: "QSO B4" (My call: the call)
    const char* file;    // its recording in the messages folder: "QSOB4.WAV"
    const char* spoken;  // said before the operator's call when nothing is recorded;
                         // null for a message of his own, which is only recorded
    bool withMyCall;     // whether speech ends with the operator's call
};

// In key order: F1 CQ, F3 TU, F4 My call, F6 QSO before, F7 QRZ?, F8 AGN?,
// F9 to F12 the operator's own.
const std::vector<OperatorMessage>& OperatorMessages();
// The message a key sends; null for F2, F5 and keys beyond F12.
const OperatorMessage* MessageOfKey(int key);
// The message an action sends (a free message by its text, "F9"); null for
// the exchange, a call, a log entry and the end.
const OperatorMessage* MessageOfAction(const ContestAction& action);
// What speech says for it with the operator's call, "" for a message of his own.
std::string SpokenMessage(const OperatorMessage& message, const std::string& mycall);
// Every message to record, in key order, with what the operator says for it
// ("CQ contest DL1ABC"; "Your own message for F9").
std::vector<CTakeList::Item> MessageTakes(const std::string& mycall);

// What the callers hear an action as (kOther for one that sends nothing).
HeardKind HeardKindOf(ContestActionKind kind);
