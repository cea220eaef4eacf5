// SPDX-License-Identifier: GPL-3.0-or-later
#include "training/CopyScore.h"

#include <algorithm>
#include <tuple>

const char* VerdictName(CopyVerdict verdict) {
    switch (verdict) {
        case CopyVerdict::Correct:
            return "correct";
        case CopyVerdict::Dupe:
            return "dupe";
        case CopyVerdict::Busted:
            return "busted";
        case CopyVerdict::Phantom:
            break;
    }
    return "phantom";
}

namespace {

std::string Side(char c) { return c ? std::string(1, c) : std::string("-"); }

void Count(const std::string& played, const std::string& copied, int n,
           std::vector<Confusion>& counts) {
    for (Confusion& c : counts) {
        if (c.played == played && c.copied == copied) {
            c.count += n;
            return;
        }
    }
    counts.push_back({played, copied, n});
}

void Sort(std::vector<Confusion>& counts) {
    std::sort(counts.begin(), counts.end(), [](const Confusion& a, const Confusion& b) {
        return std::tie(b.count, a.played, a.copied) < std::tie(a.count, b.played, b.copied);
    });
}

}  // namespace

void AddConfusions(const std::vector<ScoredEntry>& entries, std::vector<Confusion>& counts) {
    for (const ScoredEntry& entry : entries) {
        if (entry.verdict != CopyVerdict::Busted) continue;
        for (const EditStep& step : entry.steps) {
            if (step.played == step.copied) continue;
            Count(Side(step.played), Side(step.copied), 1, counts);
        }
    }
    Sort(counts);
}

void MergeConfusions(const std::vector<Confusion>& add, std::vector<Confusion>& counts) {
    for (const Confusion& c : add) Count(c.played, c.copied, c.count, counts);
    Sort(counts);
}
