// SPDX-License-Identifier: GPL-3.0-or-later
#include "training/CBulkScore.h"

#include <algorithm>

#include "training/ScoreInput.h"

// Scores in two passes. All played calls go into the scorer first, since each copied line is
// judged against them; a line's verdict is kept with its offset and length instead of its text.
// The second pass counts verdicts and remakes the busted entries to collect confusions. The
// summary is finished last, as it needs the number of missed calls.
CBulkScore::CBulkScore(std::string_view playedText, std::string_view copiedText)
    : m_copied(copiedText) {
    ForEachLine(playedText, [this](std::string_view line, size_t) {
        const std::string call = PlayedCallOfLine(line);
        if (!call.empty()) m_scorer.AddPlayed(call);
    });
    // One entry a line at most: reserved, so growing never holds two copies.
    const auto lines = std::count(copiedText.begin(), copiedText.end(), '\n');
    // The last line may have no newline: "A\nB" holds one newline but two entries.
    m_entries.reserve(static_cast<size_t>(lines) + 1);
    ForEachLine(copiedText, [&](std::string_view line, size_t number) {
        const std::string copied = CCopyScorer::Normalise(line);
        if (copied.empty()) return;
        if (copied.size() > CCopyScorer::kLongestCall) m_tooLong.push_back(number);
        const CCopyScorer::Judgement j = m_scorer.Judge(copied, m_scorer.PlayedCount());
        Entry_ e;
        // The offset is valid because line is a slice of copiedText.
        e.begin = static_cast<std::uint32_t>(line.data() - copiedText.data());
        e.length = static_cast<std::uint32_t>(line.size());
        e.played = j.played;
        e.verdict = j.verdict;
        m_entries.push_back(e);
    });
    CopySummary& s = m_summary;
    s.played = m_scorer.PlayedCount();
    s.copied = static_cast<int>(m_entries.size());
    std::vector<ScoredEntry> busted;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        CountVerdict(m_entries[i].verdict, s);
        if (m_entries[i].verdict != CopyVerdict::Busted) continue;
        busted.push_back(Entry(i));
        // Counted a thousand at a time, so the list stays short.
        if (busted.size() == 1000) {
            AddConfusions(busted, m_confusions);
            busted.clear();
        }
    }
    // Takes the remainder: 2500 busted entries make two batches of 1000 above and 500 here.
    AddConfusions(busted, m_confusions);
    m_missed = m_scorer.MissedCalls();
    FinishSummary(static_cast<int>(m_missed.size()), s);
}

ScoredEntry CBulkScore::Entry(size_t i) const {
    const Entry_& e = m_entries[i];
    return m_scorer.Scored(CCopyScorer::Normalise(m_copied.substr(e.begin, e.length)),
                           {e.verdict, e.played});
}

ScoreView CBulkScore::View() const {
    // The lambda holds this, so the view must not outlive the score.
    return {m_summary, m_entries.size(), [this](size_t i) { return Entry(i); }, m_missed,
            m_confusions};
}
