// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Levenshtein distance between a played call and its copy (insert, delete and
// substitute each cost 1), and one alignment of that distance.

#include <string>
#include <string_view>
#include <vector>

#include "training/CopyScore.h"

class CEditAlignment {
public:
    // The most a limit may be.
    static constexpr int kMaxLimit = 8;

    // The distance when it is at most limit (0..kMaxLimit), else limit + 1.
    // Only the diagonal band of width 2 * limit + 1 is worked out: time grows
    // with the length of the strings, memory not at all.
    static int Distance(std::string_view played, std::string_view copied, int limit);

    // The steps from the first character to the last. Of the alignments with
    // the least distance, walking back from the ends, a substitution or match
    // goes before a deletion (a played character not copied), which goes
    // before an insertion (a copied character not played). Works out the full
    // table: for calls, whose length is bounded, not for any text.
    static std::vector<EditStep> Align(std::string_view played, std::string_view copied);
};
