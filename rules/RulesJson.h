// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A checked contest log as JSON: each QSO's "sent", "logged" and "received"
// objects keyed by field, its "points", "verdict" and wrong "fields"; the
// summary's "contest", "points", "multipliers" and "claimed_score".

#include <nlohmann/json.hpp>
#include <vector>

#include "rules/LogCheck.h"

// An exchange as an object keyed by field ("rst", "cq_zone"...).
nlohmann::ordered_json ExchangeJson(const Exchange& exchange);

// One QSO and its result.
nlohmann::ordered_json RulesQsoJson(const RulesQso& qso, const RulesQsoResult& result);

// The whole log: "contest", "qsos" (each as above) and "summary".
nlohmann::ordered_json RulesLogJson(const ContestDefinition& contest,
                                    const std::vector<RulesQso>& log, const RulesCheck& check);

// The summary of a check.
nlohmann::ordered_json RulesSummaryJson(const ContestDefinition& contest,
                                        const RulesSummary& summary);
