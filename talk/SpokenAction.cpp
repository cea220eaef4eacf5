// SPDX-License-Identifier: GPL-3.0-or-later
#include "talk/SpokenAction.h"

AnswerContext SpokenContext(const ContestSnapshot& snapshot, const std::string& myCall) {
    AnswerContext context;
    context.myCall = myCall;
    for (const CallerView& c : snapshot.callers) {
        const bool now = c.transmitting || c.state == CallerState::kCalling ||
                         c.state == CallerState::kInQso;
        (now ? context.callers : context.knownCalls).push_back(c.call);
    }
    return context;
}

bool SpokenAction(const AnswerResult& result, ContestAction& action) {
    ContestAction a;
    switch (result.kind) {
        case AnswerKind::kCall:
            a.kind = ContestActionKind::kCall;
            a.text = result.call;
            break;
        case AnswerKind::kExchange:
            a.kind = ContestActionKind::kExchange;
            a.text = result.call;
            break;
        case AnswerKind::kAgain:
            a.kind = ContestActionKind::kAgn;
            break;
        case AnswerKind::kQrz:
            a.kind = ContestActionKind::kQrz;
            break;
        case AnswerKind::kCq:
            a.kind = ContestActionKind::kCq;
            break;
        case AnswerKind::kThanks:
            a.kind = ContestActionKind::kTu;
            break;
        case AnswerKind::kMyCall:
            a.kind = ContestActionKind::kMyCall;
            break;
        case AnswerKind::kNone:
            return false;
    }
    a.heard = result.text;
    action = std::move(a);
    return true;
}
