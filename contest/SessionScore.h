// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A session's log scored by its contest's rules: the QSO points, the
// multipliers and the claimed score, as the operator logged it.

#include <ctime>
#include <string>
#include <vector>

#include "contest/ContestLog.h"
#include "contest/SessionRules.h"
#include "rules/LogCheck.h"

// The log's QSOs in the rules' form: each QSO's fields as logged (the
// report and number where those are all), what the operator sent (his
// serial the QSO's place in the log) and the station in QSO.
std::vector<RulesQso> RulesLog(const CSessionRules& rules, const std::vector<LoggedQso>& log);

RulesSummary ScoreContestLog(const CSessionRules& rules, const std::vector<LoggedQso>& log);

// The log as an ADIF 3 file, every record marked as simulated.
std::string SessionAdif(const CSessionRules& rules, const std::vector<LoggedQso>& log,
                        std::time_t start, const std::string& version, std::time_t created);

// The log as a Cabrillo file in the contest's template, claiming the rules'
// score; "" with error set when a call does not fit its column.
std::string SessionCabrillo(const CSessionRules& rules, const std::vector<LoggedQso>& log,
                            std::time_t start, const std::string& createdBy, std::string& error);
