// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Levenshtein distance between a played call and its copy (insert, delete and
// substitute each cost 1), and one alignment of that distance.

#include <string>
#include <vector>

#include "training/CopyScore.h"

class CEditAlignment {
public:
    static int Distance(const std::string& played, const std::string& copied);

    // The steps from the first character to the last. Of the alignments with
    // the least distance, walking back from the ends, a substitution or match
    // goes before a deletion (a played character not copied), which goes
    // before an insertion (a copied character not played).
    static std::vector<EditStep> Align(const std::string& played, const std::string& copied);
};
