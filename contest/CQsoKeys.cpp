// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/CQsoKeys.h"

#include "contest/OperatorMessages.h"

namespace {
// Turns a key or a recognised transmission, together with the typed fields, into the list of
// actions to send; the sending is left to the caller. The state kept between calls is
// m_strExchangeTo, the call that last got the exchange. Enter, F2 and a spoken exchange set it,
// and logging or Wipe clears it.
ContestAction Make(ContestActionKind kind, std::string text = {}) {
    ContestAction action;
    action.kind = kind;
    action.text = std::move(text);
    return action;
}
}  // namespace

// Once the contest has its own field list, nr is ignored and a single empty field means not
// received.
bool QsoFields::Received() const {
    if (fields.empty()) return !nr.empty();
    for (const std::string& f : fields)
        if (f.empty()) return false;
    return true;
}

std::vector<ContestAction> CQsoKeys::Enter(const QsoFields& f, bool& logged) {
    logged = false;
    if (f.call.empty()) return {Make(ContestActionKind::kCq)};
    if (f.call.find('?') != std::string::npos) return {Make(ContestActionKind::kCall, f.call)};
    // A call corrected after the exchange went out gets the exchange again.
    if (m_strExchangeTo != f.call) {
        // Comparing whole calls makes even one added letter count as a new call.
        m_strExchangeTo = f.call;
        return {Make(ContestActionKind::kExchange, f.call)};
    }
    if (!f.Received()) return {Make(ContestActionKind::kAgn)};
    return Plus(f, logged);
}

std::vector<ContestAction> CQsoKeys::Plus(const QsoFields& f, bool& logged) {
    logged = false;
    // Whether the exchange was sent is not checked here; a refusal leaves m_strExchangeTo as it
    // was.
    if (f.call.empty() || f.call.find('?') != std::string::npos || !f.Received()) return {};
    ContestAction log = Make(ContestActionKind::kLog, f.call);
    log.rst = f.rst;
    log.nr = f.nr;
    log.fields = f.fields;
    logged = true;
    // Without this, the same call typed again would skip its exchange.
    m_strExchangeTo.clear();
    return {log, Make(ContestActionKind::kTu)};
}

std::vector<ContestAction> CQsoKeys::Function(int key, const QsoFields& f) {
    const bool haveCall = !f.call.empty();
    switch (key) {
        case 2:
            if (!haveCall) return {};
            m_strExchangeTo = f.call;
            return {Make(ContestActionKind::kExchange, f.call)};
        case 5:
            if (!haveCall) return {};
            return {Make(ContestActionKind::kCall, f.call)};
        default: {
            const OperatorMessage* message = MessageOfKey(key);
            if (!message) return {};
            // The own messages share one kind, so the name goes along to tell them apart.
            return {
                Make(message->kind, message->kind == ContestActionKind::kOwn ? message->name : "")};
        }
    }
}

std::vector<ContestAction> CQsoKeys::Spoken(const ContestAction& said, const QsoFields& f,
                                            bool& logged) {
    logged = false;
    if (said.kind == ContestActionKind::kExchange) {
        m_strExchangeTo = said.text;
    } else if (said.kind == ContestActionKind::kTu && !m_strExchangeTo.empty() &&
               m_strExchangeTo == f.call) {
        std::vector<ContestAction> out = Plus(f, logged);
        if (logged) {
            // Plus puts TU last; it gives way to what he actually said, behind the log entry.
            out.back() = said;
            return out;
        }
    }
    return {said};
}
