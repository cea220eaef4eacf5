// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Scores what the operator copied against what was played, one entry at a
// time. Played calls are the distinct calls in the order they were first
// played; an entry is judged against the calls played before it was made, and
// its verdict never changes afterwards.

#include <string>
#include <vector>

#include "training/CopyScore.h"

class CCopyScorer {
public:
    // Upper-cased ("C" locale) with every blank taken out.
    static std::string Normalise(const std::string& text);

    // A call played again later is the same station calling again: ignored.
    void AddPlayed(const std::string& call);
    int PlayedCount() const { return static_cast<int>(m_played.size()); }
    const std::vector<std::string>& Played() const { return m_played; }

    // Judges an entry against the calls played so far; false (and nothing
    // kept) when it is empty once normalised.
    bool AddEntry(const std::string& text, ScoredEntry* scored = nullptr);
    // The same against the first `visible` played calls only.
    bool AddEntry(const std::string& text, int visible, ScoredEntry* scored = nullptr);

    const std::vector<ScoredEntry>& Entries() const { return m_entries; }
    CopyResult Result() const;

    // Every played call and every entry at once, each entry seeing them all.
    static CopyResult Score(const std::vector<std::string>& played,
                            const std::vector<std::string>& copied);

private:
    std::vector<std::string> m_played;
    std::vector<bool> m_matched;
    std::vector<ScoredEntry> m_entries;
};
