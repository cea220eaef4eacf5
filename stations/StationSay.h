// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a station says in one transmission.
// kAgain: "again?", the operator's exchange was covered; kPartial: only
// the letters after the call's digit.
enum class StationSay { kCall, kCallTwice, kExchange, kCallTwiceExchange, kAgain, kPartial };
