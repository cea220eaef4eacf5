// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A contest log checked against what was on the air, and its score as the
// contest's rules count it.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "rules/ContestDefinition.h"

enum class RulesVerdict { kOk, kNil, kDup, kRst, kNr, kExch };

// "ok", "nil", "dup", "rst", "nr", "exch".
const char* RulesVerdictWord(RulesVerdict verdict);

// One QSO of the operator's log.
struct RulesQso {
    double atSeconds = 0;  // from the session's start
    std::int64_t frequencyHz = 0;  // where it was made; 0: the contest's frequency
    std::string call;      // as logged
    Exchange logged;       // as logged
    Exchange sent;         // what the operator sent
    // The station that was in QSO when it was logged, with what it really
    // sent in its sends (an empty call for none), and whether it logged the
    // QSO with the operator's call.
    StationRecord station;
    bool stationLogged = true;
    // Where the logged call is, for the claimed score (an empty call: the
    // station's record when the calls agree).
    StationRecord loggedAs;
};

struct RulesQsoResult {
    RulesVerdict verdict = RulesVerdict::kOk;
    std::vector<ExchangeField> wrong;        // the fields logged wrong
    int points = 0;                          // as claimed from the log
    std::vector<Multiplier> newMultipliers;  // the ones this QSO added
};

struct RulesSummary {
    int qsos = 0;
    int verified = 0;
    std::map<RulesVerdict, int> verdicts;
    std::int64_t points = 0;                 // the QSO points claimed
    std::map<std::string, int> multipliers;  // a count per kind, as claimed
    std::int64_t claimedScore = 0;
    std::int64_t verifiedPoints = 0;  // the same over the verified QSOs
    std::map<std::string, int> verifiedMultipliers;
    std::int64_t verifiedScore = 0;
};

struct RulesCheck {
    std::vector<RulesQsoResult> qsos;  // one per QSO of the log
    RulesSummary summary;
};

// Checks and scores a log of one band, in its order. A call logged before is
// a dup and counts nothing; the claim counts every other QSO with the
// exchange as logged, the verified score only the ok ones.
RulesCheck CheckRulesLog(const ContestDefinition& contest, const StationRecord& me,
                         const std::vector<RulesQso>& log);
