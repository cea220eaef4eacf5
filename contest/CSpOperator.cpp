// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/CSpOperator.h"

#include <algorithm>

namespace {

constexpr std::int64_t kRate = 11025;
// Zero-beat: a station this close to the VFO is the one he is on.
constexpr std::int64_t kOnHz = 100;
// A signal not heard for this long is off the map.
constexpr std::int64_t kForgetSamples = 60 * kRate;
// No CQ this long on a frequency: he tunes on.
constexpr std::int64_t kListenSamples = 12 * kRate;
// No answer this long: he calls again, or gives up.
constexpr std::int64_t kAnswerSamples = 5 * kRate;
constexpr int kMaxTries = 3;

bool StartsWith(const std::string& text, const char* word) { return text.rfind(word, 0) == 0; }

}  // namespace

std::vector<ContestAction> CSpOperator::TuneOn(std::int64_t now) {
    // The next signal above, else the lowest: up the band and round again.
    std::int64_t to = -1;
    std::int64_t lowest = -1;
    for (const auto& [hz, last] : m_signals) {
        if (now - last > kForgetSamples) continue;
        if (lowest < 0) lowest = hz;
        if (to < 0 && hz > m_nVfo + kOnHz) to = hz;
    }
    if (to < 0) {
        to = lowest;
        m_bWrapped = true;
    }
    m_step = Step::kListening;
    m_nSince = now;
    m_heard.clear();
    m_strPartner.clear();
    if (to < 0 || to == m_nVfo) return {};
    m_nVfo = to;
    ContestAction tune;
    tune.kind = ContestActionKind::kTune;
    tune.text = std::to_string(to);
    return {tune};
}

std::vector<ContestAction> CSpOperator::Call(std::int64_t now) {
    m_step = Step::kCalled;
    m_nSince = now;
    ContestAction mycall;
    mycall.kind = ContestActionKind::kMyCall;
    return {mycall};
}

void CSpOperator::Restart(std::int64_t vfoHz) {
    m_step = Step::kStart;
    m_nVfo = vfoHz;
    m_bWrapped = false;
    m_heard.clear();
}

std::vector<ContestAction> CSpOperator::Decide(const ContestSnapshot& snap) {
    Hear(snap);
    return Act(snap);
}

void CSpOperator::Hear(const ContestSnapshot& snap) {
    if (m_step == Step::kStart) m_nVfo = snap.vfoHz;
    for (const Transmission& t : snap.timeline) {
        if (t.who == "operator") {
            m_nOperatorEnd = t.end;
            m_heard.clear();
            continue;
        }
        // The band map's runners: where a CQ was heard.
        if (StartsWith(t.text, "CQ ")) m_signals[t.freq] = t.end;
        if (t.freq >= m_nVfo - kOnHz && t.freq <= m_nVfo + kOnHz) m_heard.push_back(t);
    }
    m_nSeen = snap.timelineFrom + snap.timeline.size();
}

std::vector<ContestAction> CSpOperator::Act(const ContestSnapshot& snap) {
    const std::int64_t now = snap.position;
    if (snap.ended || snap.operatorTransmitting || now < m_nOperatorEnd) return {};
    if (m_step == Step::kStart || m_step == Step::kTuning) return TuneOn(now);
    // Whatever is still going out on the frequency is waited for.
    const Transmission* last = nullptr;
    for (const Transmission& t : m_heard) {
        if (t.end > now) return {};
        last = &t;
    }
    switch (m_step) {
        case Step::kListening:
            if (last && StartsWith(last->text, "CQ ")) {
                m_strPartner = last->who;
                if (m_worked.count(m_strPartner)) return TuneOn(now);
                m_nTries = 1;
                return Call(now);
            }
            if (now - m_nSince > kListenSamples) return TuneOn(now);
            return {};
        case Step::kCalled: {
            const bool his = last && last->who == m_strPartner;
            if (his && StartsWith(last->text, "WB ")) {
                m_worked.insert(m_strPartner);
                return TuneOn(now);
            }
            if (his && StartsWith(last->text, (m_strMycall + " ").c_str())) {
                // "N1MM 59 012": his exchange after the operator's call.
                ContestAction exch;
                exch.kind = ContestActionKind::kExchange;
                exch.text = m_strPartner;
                ContestAction log;
                log.kind = ContestActionKind::kLog;
                log.text = m_strPartner;
                const std::string& text = last->text;
                for (std::size_t at = text.find(' '); at != std::string::npos;) {
                    const std::size_t from = at + 1;
                    at = text.find(' ', from);
                    const std::string word =
                        text.substr(from, at == std::string::npos ? std::string::npos : at - from);
                    if (!word.empty()) log.fields.push_back(word);
                }
                log.rst = "59";
                log.nr = log.fields.empty() ? "" : log.fields.back();
                m_step = Step::kSentExchange;
                m_nSince = now;
                return {exch, log};
            }
            // He answered another, or nobody: wait, then call again.
            if (now - m_nSince < kAnswerSamples) return {};
            if (++m_nTries > kMaxTries) return TuneOn(now);
            return Call(now);
        }
        case Step::kSentExchange:
            if ((last && last->who == m_strPartner) || now - m_nSince > kAnswerSamples) {
                // His TU, or his QRZ: the QSO is in the log either way.
                m_worked.insert(m_strPartner);
                return TuneOn(now);
            }
            return {};
        case Step::kStart:
        case Step::kTuning:
            break;
    }
    return {};
}
