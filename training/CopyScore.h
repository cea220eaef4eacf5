// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a copy check gives back: one verdict per copied entry, the calls never
// copied, the misheard characters and the counts over it all.

#include <string>
#include <vector>

enum class CopyVerdict { Correct, Dupe, Busted, Phantom };

// "correct", "dupe", "busted", "phantom".
const char* VerdictName(CopyVerdict verdict);

// One step of the alignment of a played call with its copy; 0 stands for the
// gap on the side that has no character.
struct EditStep {
    char played = 0;
    char copied = 0;
};

struct ScoredEntry {
    std::string copied;
    CopyVerdict verdict = CopyVerdict::Phantom;
    std::string played;           // the matched call; empty for a phantom
    std::vector<EditStep> steps;  // busted only: played aligned with copied
};

// A misheard character: "-" stands for a character left out or added.
struct Confusion {
    std::string played;
    std::string copied;
    int count = 0;
};

struct CopySummary {
    int played = 0;
    int copied = 0;
    int correct = 0;
    int busted = 0;
    int phantom = 0;
    int dupes = 0;
    int missed = 0;
    double accuracy = 0.0;  // correct / (correct + busted + phantom)
};

struct CopyResult {
    CopySummary summary;
    std::vector<ScoredEntry> entries;
    std::vector<std::string> missedCalls;  // in played order
    std::vector<Confusion> confusions;     // by count, then played, then copied
};

// Adds every confusion of the busted entries to counts and sorts them.
void AddConfusions(const std::vector<ScoredEntry>& entries, std::vector<Confusion>& counts);
// Adds one list of confusions into another, then sorts.
void MergeConfusions(const std::vector<Confusion>& add, std::vector<Confusion>& counts);

// Counts one entry of the verdict into the summary.
void CountVerdict(CopyVerdict verdict, CopySummary& summary);
// Once every entry is counted: the calls missed, and the accuracy.
void FinishSummary(int missed, CopySummary& summary);
