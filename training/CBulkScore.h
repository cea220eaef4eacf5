// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The score of a whole file of copied entries against a whole file of played
// calls, as voxhive-score gives it. Keeps a few bytes an entry and makes each
// scored entry again when it is asked for, so a million entries fit in a few
// tens of megabytes. The texts must outlive the score.

#include <cstdint>
#include <string_view>
#include <vector>

#include "training/CCopyScorer.h"
#include "training/ScoreReport.h"

class CBulkScore {
public:
    CBulkScore(std::string_view playedText, std::string_view copiedText);

    const CopySummary& Summary() const { return m_summary; }
    size_t EntryCount() const { return m_entries.size(); }
    ScoredEntry Entry(size_t i) const;
    const std::vector<std::string>& MissedCalls() const { return m_missed; }
    const std::vector<Confusion>& Confusions() const { return m_confusions; }
    // The line numbers of the copied file whose entries are longer than any
    // call, and so matched nothing.
    const std::vector<size_t>& TooLongLines() const { return m_tooLong; }

    ScoreView View() const;

private:
    struct Entry_ {
        std::uint32_t begin = 0, length = 0;  // the line in the copied text
        std::int32_t played = -1;
        CopyVerdict verdict = CopyVerdict::Phantom;
    };

    std::string_view m_copied;
    CCopyScorer m_scorer;
    std::vector<Entry_> m_entries;
    CopySummary m_summary;
    std::vector<std::string> m_missed;
    std::vector<Confusion> m_confusions;
    std::vector<size_t> m_tooLong;
};
