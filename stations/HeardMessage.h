// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The operator's message as the stations hear it.

#include <cstdint>
#include <string>

enum class HeardKind { kCq, kTu, kMyCall, kQsoBefore, kQrz, kAgn, kOwn, kCall, kExchange, kOther };

struct HeardMessage {
    HeardKind kind = HeardKind::kCq;
    // As logged: "CQ", "TU", his call, "K1ABC", "K1ABC 59 001".
    std::string text;
    int serial = 0;  // his, in an exchange
    std::int64_t start = 0;
    std::int64_t end = 0;
    bool on = false;  // still going out
    double frequencyHz = 0;  // where he sent it
};
