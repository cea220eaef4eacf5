// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a running station's words get on the air: the behaviour decides what
// he says, the voice puts it together in his own voice and sends it from his
// transmitter.

#include <cstdint>

enum class RunnerSay {
    kCq,            // "CQ contest" and his call
    kExchange,      // the operator's call and the contest's exchange
    kTu,            // "thank you" and his call: the QSO is in his log
    kQrz,           // "QRZ?" and his call: he did not get it
    kWorkedBefore,  // "worked before" and his call
    // With a caller of his own, who is fainter and a little off frequency:
    kExchangeToCaller,  // the caller's call and the exchange
    kTuCaller,          // "thank you" and his call, after the caller's exchange
    // Said by the caller, on his own transmitter.
    kCallerCall,      // a new caller's call
    kCallerExchange,  // his exchange
};

class IRunnerVoice {
public:
    virtual ~IRunnerVoice() = default;
    // The runner on transmitter id starts saying say at sample now.
    virtual void Say(int id, RunnerSay say, std::int64_t now) = 0;
};
