// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/ContestTypes.h"

// Turns a caller's state into its display word; the switch has no default, so a value outside the
// enumeration gives an empty string, not null.
const char* CallerStateWord(CallerState state) {
    switch (state) {
        case CallerState::kWaiting:
            return "waiting";
        case CallerState::kCalling:
            return "calling";
        case CallerState::kInQso:
            return "in QSO";
        case CallerState::kDone:
            return "done";
        case CallerState::kGone:
            return "gone";
    }
    return "";
}
