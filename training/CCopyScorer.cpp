// SPDX-License-Identifier: GPL-3.0-or-later
#include "training/CCopyScorer.h"

#include <algorithm>

#include "training/CEditAlignment.h"

namespace {
constexpr int kBustedDistance = 2;
}

std::string CCopyScorer::Normalise(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f') continue;
        out += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return out;
}

void CCopyScorer::AddPlayed(const std::string& call) {
    const std::string name = Normalise(call);
    if (name.empty()) return;
    if (std::find(m_played.begin(), m_played.end(), name) != m_played.end()) return;
    m_played.push_back(name);
    m_matched.push_back(false);
}

bool CCopyScorer::AddEntry(const std::string& text, ScoredEntry* scored) {
    return AddEntry(text, PlayedCount(), scored);
}

bool CCopyScorer::AddEntry(const std::string& text, int visible, ScoredEntry* scored) {
    ScoredEntry entry;
    entry.copied = Normalise(text);
    if (entry.copied.empty()) return false;
    const int n = std::clamp(visible, 0, PlayedCount());

    int same = -1;
    for (int i = 0; i < n && same < 0; ++i) {
        if (m_played[i] == entry.copied) same = i;
    }
    if (same >= 0) {
        entry.verdict = m_matched[same] ? CopyVerdict::Dupe : CopyVerdict::Correct;
        entry.played = m_played[same];
        m_matched[same] = true;
    } else {
        int nearest = -1, best = kBustedDistance + 1;
        for (int i = 0; i < n; ++i) {
            if (m_matched[i]) continue;
            const int d = CEditAlignment::Distance(m_played[i], entry.copied);
            // Ties go to the call played last.
            if (d <= best && d <= kBustedDistance) {
                best = d;
                nearest = i;
            }
        }
        if (nearest >= 0) {
            entry.verdict = CopyVerdict::Busted;
            entry.played = m_played[nearest];
            entry.steps = CEditAlignment::Align(entry.played, entry.copied);
            m_matched[nearest] = true;
        } else {
            entry.verdict = CopyVerdict::Phantom;
        }
    }
    if (scored) *scored = entry;
    m_entries.push_back(std::move(entry));
    return true;
}

CopyResult CCopyScorer::Result() const {
    CopyResult r;
    r.entries = m_entries;
    CopySummary& s = r.summary;
    s.played = PlayedCount();
    s.copied = static_cast<int>(m_entries.size());
    for (const ScoredEntry& e : m_entries) {
        switch (e.verdict) {
            case CopyVerdict::Correct:
                ++s.correct;
                break;
            case CopyVerdict::Dupe:
                ++s.dupes;
                break;
            case CopyVerdict::Busted:
                ++s.busted;
                break;
            case CopyVerdict::Phantom:
                ++s.phantom;
                break;
        }
    }
    for (size_t i = 0; i < m_played.size(); ++i) {
        if (!m_matched[i]) r.missedCalls.push_back(m_played[i]);
    }
    s.missed = static_cast<int>(r.missedCalls.size());
    const int judged = s.correct + s.busted + s.phantom;
    s.accuracy = judged ? static_cast<double>(s.correct) / judged : 0.0;
    AddConfusions(r.entries, r.confusions);
    return r;
}

CopyResult CCopyScorer::Score(const std::vector<std::string>& played,
                              const std::vector<std::string>& copied) {
    CCopyScorer scorer;
    for (const std::string& call : played) scorer.AddPlayed(call);
    for (const std::string& text : copied) scorer.AddEntry(text);
    return scorer.Result();
}
