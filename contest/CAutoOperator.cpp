// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/CAutoOperator.h"

namespace {
// Plays the operator as a small state machine driven by snapshots. Each Decide call first takes
// the new timeline entries into m_heard, then returns the actions for this moment, often none. The
// steps run from the opening CQ to listening, to an exchange with a chosen partner, and back to
// listening after the log entry and TU, or to a new CQ when the partner stays silent. Snapshots
// must follow on from one another, since an entry passed twice would be heard twice.
constexpr std::int64_t kRate = 11025;
// Quiet this long after his message, the operator calls CQ again (or sends
// the exchange again to a partner that said nothing).
constexpr std::int64_t kQuietSamples = 3 * kRate;
// Counts the first exchange too: it sets m_nTries to 1, two repeats follow, and the next silence
// brings a CQ.
constexpr int kMaxTries = 3;
}  // namespace

std::vector<ContestAction> CAutoOperator::SendCq() {
    m_step = Step::kListening;
    m_strPartner.clear();
    ContestAction cq;
    cq.kind = ContestActionKind::kCq;
    return {cq};
}

namespace {

// An exchange is anything a caller sends but its call and "again?": "59
// 014", "JOHN CT", "K1ABC K1ABC 123 A 72 CT".
bool IsExchange(const std::string& text, const std::string& call) {
    if (text.find("59 ") != std::string::npos) return true;
    if (text == "AGN?") return false;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find(' ', at), text.size());
        if (end > at && text.compare(at, end - at, call) != 0) return true;
        at = end + 1;
    }
    return false;
}

bool IsNumber(const std::string& word) {
    return !word.empty() && word.find_first_not_of("0123456789") == std::string::npos;
}

// The report heard in a reply whose exchange ends in a serial: the first
// word of two digits, readability 1 to 5, then a number ("57 014", "59 024
// 014"); 59 otherwise.
std::string ReportHeard(const std::vector<std::string>& words) {
    if (words.empty() || words.back().size() < 3 || !IsNumber(words.back())) return "59";
    for (std::size_t i = 0; i + 1 < words.size(); ++i) {
        const std::string& w = words[i];
        if (w.size() == 2 && IsNumber(w) && w[0] >= '1' && w[0] <= '5' && IsNumber(words[i + 1]))
            return w;
    }
    return "59";
}

}  // namespace

std::vector<ContestAction> CAutoOperator::Decide(const ContestSnapshot& snap) {
    for (const Transmission& t : snap.timeline) {
        if (t.who == "operator") {
            m_nOperatorEnd = t.end;
            m_heard.clear();
        } else {
            m_heard.push_back(t);
        }
    }
    m_nSeen = snap.timelineFrom + snap.timeline.size();
    if (snap.ended || snap.operatorTransmitting || snap.position < m_nOperatorEnd) return {};
    if (m_step == Step::kStart) return SendCq();

    const std::int64_t now = snap.position;
    auto caller = [&](const std::string& call) -> const CallerView* {
        for (const CallerView& c : snap.callers)
            if (c.call == call) return &c;
        return nullptr;
    };
    bool someoneTalking = false;
    bool partnerTalking = false;
    const Transmission* first = nullptr;
    int firstRank = 0;
    const Transmission* reply = nullptr;
    bool asked = false;  // the partner asked for the exchange again
    for (const Transmission& t : m_heard) {
        if (t.end > now) {
            someoneTalking = true;
            partnerTalking = partnerTalking || t.who == m_strPartner;
            continue;
        }
        if (m_step == Step::kSentExchange) {
            if (t.who == m_strPartner && IsExchange(t.text, m_strPartner) && !reply) reply = &t;
            asked = asked || (t.who == m_strPartner && t.text == "AGN?");
            continue;
        }
        // Only a caller still there can be worked; one not worked yet first,
        // then one that will hear the exchange rather than call over it.
        const CallerView* c = caller(t.who);
        if (!c || c->state == CallerState::kDone || c->state == CallerState::kGone) continue;
        const int rank = (c->worked ? 2 : 0) + (c->listens ? 0 : 1);
        if (!first || rank < firstRank || (rank == firstRank && t.end < first->end)) {
            first = &t;
            firstRank = rank;
        }
    }

    if (m_step == Step::kSentExchange) {
        if (reply) {
            const std::string nr = reply->text.substr(reply->text.rfind(' ') + 1);
            ContestAction log;
            log.kind = ContestActionKind::kLog;
            log.text = m_strPartner;
            log.nr = nr;
            // Every word heard, for a contest that logs more than these.
            for (std::size_t at = 0; at < reply->text.size();) {
                const std::size_t end = std::min(reply->text.find(' ', at), reply->text.size());
                if (end > at) log.fields.push_back(reply->text.substr(at, end - at));
                at = end + 1;
            }
            log.rst = ReportHeard(log.fields);
            ContestAction tu;
            tu.kind = ContestActionKind::kTu;
            m_step = Step::kListening;
            m_strPartner.clear();
            return {log, tu};
        }
        if (partnerTalking || (!asked && now - m_nOperatorEnd < kQuietSamples)) return {};
        if (++m_nTries > kMaxTries) return SendCq();
        ContestAction again;
        again.kind = ContestActionKind::kExchange;
        again.text = m_strPartner;
        return {again};
    }

    if (first) {
        m_step = Step::kSentExchange;
        m_strPartner = first->who;
        m_nTries = 1;
        ContestAction exch;
        exch.kind = ContestActionKind::kExchange;
        exch.text = m_strPartner;
        return {exch};
    }
    if (someoneTalking || now - m_nOperatorEnd < kQuietSamples) return {};
    return SendCq();
}
