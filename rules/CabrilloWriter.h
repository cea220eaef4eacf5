// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A contest log as a Cabrillo 3.0 file, each QSO line in the contest's
// template: every field in its column and width.

#include <ctime>
#include <string>
#include <vector>

#include "rules/LogCheck.h"

struct CabrilloHeader {
    std::string createdBy;  // "voxhive-contest 1.0.4"
    std::time_t start = 0;  // the session's start; QSO times count from it
    std::string operatorCategory = "SINGLE-OP";
    std::string power = "HIGH";
};

struct CabrilloResult {
    bool ok = false;
    std::string text;
    std::string error;  // a call too long for its column, say
};

// The file for me's log, claiming the check's score.
CabrilloResult WriteCabrillo(const ContestDefinition& contest, const StationRecord& me,
                             const std::vector<RulesQso>& log, const RulesCheck& check,
                             const CabrilloHeader& header);
