// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the recogniser heard, as the session takes typed text: "K1ABC 59 012",
// "K1ABC", "AGN", "QRZ", "CQ", "TU", or the operator's own call.

#include <string>
#include <vector>

#include "recognition/AnswerGrammar.h"

enum class AnswerKind { kNone, kCall, kExchange, kAgain, kQrz, kCq, kThanks, kMyCall };

// Which part of the grammar the call came through: a caller is the likeliest
// right, a call of any shape the least (the operator should look at it).
enum class CallSource { kNone, kCaller, kNear, kAny };

struct AnswerResult {
    AnswerKind kind = AnswerKind::kNone;
    std::string text;                       // as typed; empty when nothing was recognised
    std::string call;                       // the call said, in calls and exchanges
    std::string number;                     // the serial said, digits as said ("012")
    std::string rst;                        // "59" in an exchange
    std::vector<std::string> fields;        // the exchange's values, as typed ("59", "14")
    CallSource source = CallSource::kNone;  // for calls and exchanges
    double ratio = 0;
    // The decoder's posterior of the words, 0..1 (0 when nothing was heard).
    double confidence = 0;
    std::vector<std::string> words;  // as recognised, in lower case
};

// Reads the words of a hypothesis (fillers left out) against the operator's
// own call and the exchange he sends (empty: the report and a serial). Words
// that fit no message give kNone with an empty text.
AnswerResult ReadAnswer(const std::vector<std::string>& words, const std::string& myCall,
                        const std::vector<SpokenField>& exchange = {});
