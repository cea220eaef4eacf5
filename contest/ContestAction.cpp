// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/ContestAction.h"

// Turns an action kind into its script word, a string literal the caller must not free. The words
// are not always the enumerator's name: kExchange gives "exch" and kQsoBefore "qsob4".
const char* ActionWord(ContestActionKind kind) {
    switch (kind) {
        case ContestActionKind::kCq:
            return "cq";
        case ContestActionKind::kCall:
            return "call";
        case ContestActionKind::kExchange:
            return "exch";
        case ContestActionKind::kTu:
            return "tu";
        case ContestActionKind::kAgn:
            return "agn";
        case ContestActionKind::kMyCall:
            return "mycall";
        case ContestActionKind::kQsoBefore:
            return "qsob4";
        case ContestActionKind::kQrz:
            return "qrz";
        case ContestActionKind::kOwn:
            return "own";
        case ContestActionKind::kLog:
            return "log";
        case ContestActionKind::kEnd:
            return "end";
        case ContestActionKind::kHalt:
            return "halt";
        case ContestActionKind::kTune:
            return "tune";
        case ContestActionKind::kSay:
            return "say";
        case ContestActionKind::kTalk:
            return "talk";
    }
    // Reached only by a value that is no enumerator. With no default case above, a compiler can
    // warn when a new kind has no word.
    return "";
}
