// SPDX-License-Identifier: GPL-3.0-or-later
#include "training/CopyScore.h"

#include <algorithm>
#include <limits>
#include <map>
#include <tuple>
#include <utility>

// Marks the verdicts for lupdate under Qt's own name (the copy sheet shows them
// in its language; reports keep them as they are); this file links no Qt.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif

const char* VerdictName(CopyVerdict verdict) {
    switch (verdict) {
        case CopyVerdict::Correct:
            return QT_TRANSLATE_NOOP("CopyScore", "correct");
        case CopyVerdict::Dupe:
            return QT_TRANSLATE_NOOP("CopyScore", "dupe");
        case CopyVerdict::Busted:
            return QT_TRANSLATE_NOOP("CopyScore", "busted");
        case CopyVerdict::Phantom:
            break;
    }
    return QT_TRANSLATE_NOOP("CopyScore", "phantom");
}

namespace {

std::string Side(char c) { return c ? std::string(1, c) : std::string("-"); }

void Sort(std::vector<Confusion>& counts) {
    std::sort(counts.begin(), counts.end(), [](const Confusion& a, const Confusion& b) {
        // The counts are swapped between the two tuples, so the larger count comes first while
        // played and copied still ascend: a count of 3 precedes a count of 1.
        return std::tie(b.count, a.played, a.copied) < std::tie(a.count, b.played, b.copied);
    });
}

// Adds each of add into counts through an index of what counts holds, so a
// long history merges in n log n, not n squared. A sum stays within an int.
void Add(const std::vector<Confusion>& add, std::vector<Confusion>& counts) {
    std::map<std::pair<std::string, std::string>, size_t> index;
    for (size_t i = 0; i < counts.size(); ++i)
        index.emplace(std::pair(counts[i].played, counts[i].copied), i);
    for (const Confusion& c : add) {
        const auto [it, added] = index.emplace(std::pair(c.played, c.copied), counts.size());
        if (added) {
            counts.push_back(c);
        } else {
            Confusion& into = counts[it->second];
            into.count = static_cast<int>(std::min<long long>(
                static_cast<long long>(into.count) + c.count, std::numeric_limits<int>::max()));
        }
    }
}

}  // namespace

void AddConfusions(const std::vector<ScoredEntry>& entries, std::vector<Confusion>& counts) {
    std::vector<Confusion> add;
    for (const ScoredEntry& entry : entries) {
        if (entry.verdict != CopyVerdict::Busted) continue;
        for (const EditStep& step : entry.steps) {
            if (step.played == step.copied) continue;
            add.push_back({Side(step.played), Side(step.copied), 1});
        }
    }
    Add(add, counts);
    Sort(counts);
}

void MergeConfusions(const std::vector<Confusion>& add, std::vector<Confusion>& counts) {
    Add(add, counts);
    Sort(counts);
}

void CountVerdict(CopyVerdict verdict, CopySummary& summary) {
    switch (verdict) {
        case CopyVerdict::Correct:
            ++summary.correct;
            break;
        case CopyVerdict::Dupe:
            ++summary.dupes;
            break;
        case CopyVerdict::Busted:
            ++summary.busted;
            break;
        case CopyVerdict::Phantom:
            ++summary.phantom;
            break;
    }
}

void FinishSummary(int missed, CopySummary& summary) {
    summary.missed = missed;
    // Dupes and missed calls stay out of the ratio: 6 correct, 1 busted and 1 phantom give 6 / 8 =
    // 0.75. With nothing judged the accuracy is 0, which avoids 0 / 0.
    const int judged = summary.correct + summary.busted + summary.phantom;
    summary.accuracy = judged ? static_cast<double>(summary.correct) / judged : 0.0;
}
