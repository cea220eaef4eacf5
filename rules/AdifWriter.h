// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A contest log as an ADIF 3 file. Every record says it is simulated
// (PROGRAMID in the header, a COMMENT on each QSO), so that it cannot pass
// for real QSOs in a logbook.

#include <ctime>
#include <string>
#include <vector>

#include "rules/LogCheck.h"

struct AdifHeader {
    std::string programId = "voxhive-contest";
    std::string programVersion;
    std::time_t start = 0;    // the session's start; QSO times count from it
    std::time_t created = 0;  // when the file is made
};

std::string WriteAdif(const ContestDefinition& contest, const StationRecord& me,
                      const std::vector<RulesQso>& log, const AdifHeader& header);
