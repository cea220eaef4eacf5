// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/OperatorMessages.h"

// Keeps the fixed function-key messages in one static table and answers every question about them
// from it. MessageOfKey and MessageOfAction scan the rows and return pointers into the table,
// which stay valid until the program ends. SpokenMessage and MessageTakes build their wording from
// a row's spoken text and the operator's call. HeardKindOf stands apart from the table, because it
// also maps kinds that have no row here.
const std::vector<OperatorMessage>& OperatorMessages() {
    static const std::vector<OperatorMessage> kMessages = {
        {ContestActionKind::kCq, 1, "CQ", "CQ", "CQ.WAV", "CQ contest", true},
        {ContestActionKind::kTu, 3, "TU", "TU", "TU.WAV", "thank you", true},
        {ContestActionKind::kMyCall, 4, "My call", "", "MYCALL.WAV", "", true},
        {ContestActionKind::kQsoBefore, 6, "QSO before", "QSO B4", "QSOB4.WAV",
         "sorry, QSO before, thank you", true},
        {ContestActionKind::kQrz, 7, "QRZ?", "QRZ?", "QRZ.WAV", "QRZ?", true},
        {ContestActionKind::kAgn, 8, "AGN?", "AGN", "AGN.WAV", "again?", false},
        {ContestActionKind::kOwn, 9, "F9", "F9", "F9.WAV", nullptr, false},
        {ContestActionKind::kOwn, 10, "F10", "F10", "F10.WAV", nullptr, false},
        {ContestActionKind::kOwn, 11, "F11", "F11", "F11.WAV", nullptr, false},
        {ContestActionKind::kOwn, 12, "F12", "F12", "F12.WAV", nullptr, false},
    };
    return kMessages;
}

// A linear scan over the table; a key without a row, such as 2 or 5, runs off the end and gives
// null, so callers must test the result.
const OperatorMessage* MessageOfKey(int key) {
    for (const OperatorMessage& m : OperatorMessages())
        if (m.key == key) return &m;
    return nullptr;
}

const OperatorMessage* MessageOfAction(const ContestAction& action) {
    for (const OperatorMessage& m : OperatorMessages()) {
        if (m.kind != action.kind) continue;
        // The four kOwn rows share one kind, so the action's text has to pick among them: "F10"
        // passes over the F9 row and stops at the row of key 10. For the other kinds the kind
        // alone decides and the text is ignored.
        if (m.kind != ContestActionKind::kOwn || action.text == m.name) return &m;
    }
    return nullptr;
}

std::string SpokenMessage(const OperatorMessage& message, const std::string& mycall) {
    // Must come before the assignment below, since building a std::string from a null pointer is
    // undefined.
    if (!message.spoken) return {};
    std::string text = message.spoken;
    // The comma only joins two parts: the CQ row gives "CQ contest, DL1ABC", while the My call
    // row, whose spoken text is empty, gives "DL1ABC" alone.
    if (message.withMyCall) text += (text.empty() ? "" : ", ") + mycall;
    return text;
}

std::vector<CTakeList::Item> MessageTakes(const std::string& mycall) {
    std::vector<CTakeList::Item> takes;
    for (const OperatorMessage& m : OperatorMessages()) {
        std::string say;
        if (!m.spoken) {
            say = std::string("Your own message for ") + m.name;
        } else {
            say = m.spoken;
            if (m.withMyCall) say += (say.empty() ? "" : " ") + mycall;
            // Raises a first letter in a to z for display, so "thank you" becomes "Thank you
            // DL1ABC"; "CQ contest" and "QRZ?" pass unchanged.
            if (!say.empty() && say[0] >= 'a' && say[0] <= 'z')
                say[0] = static_cast<char>(say[0] - 'a' + 'A');
        }
        takes.push_back({m.name, say, m.file});
    }
    return takes;
}

HeardKind HeardKindOf(ContestActionKind kind) {
    switch (kind) {
        case ContestActionKind::kCq:
            return HeardKind::kCq;
        case ContestActionKind::kTu:
            return HeardKind::kTu;
        case ContestActionKind::kMyCall:
            return HeardKind::kMyCall;
        case ContestActionKind::kQsoBefore:
            return HeardKind::kQsoBefore;
        case ContestActionKind::kQrz:
            return HeardKind::kQrz;
        case ContestActionKind::kAgn:
            return HeardKind::kAgn;
        case ContestActionKind::kOwn:
            return HeardKind::kOwn;
        case ContestActionKind::kCall:
            return HeardKind::kCall;
        case ContestActionKind::kExchange:
            return HeardKind::kExchange;
        // These kinds are listed instead of using a default label, so a compiler that warns about
        // unhandled enumerators can point out a kind added later.
        case ContestActionKind::kLog:
        case ContestActionKind::kEnd:
        case ContestActionKind::kHalt:
        case ContestActionKind::kTune:
        case ContestActionKind::kSay:
        case ContestActionKind::kTalk:
            break;
    }
    return HeardKind::kOther;
}
