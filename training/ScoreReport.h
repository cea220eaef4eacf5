// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The score as text: one JSON object (the tool's --json, a saved run) or a
// table with a summary for people.

#include <string>

#include "training/CJsonValue.h"
#include "training/CopyScore.h"

CJsonValue SummaryJson(const CopySummary& summary);
CJsonValue ConfusionsJson(const std::vector<Confusion>& confusions);
// played, copied, correct, busted, phantom, dupes, missed, accuracy, entries,
// missed_calls, confusions.
CJsonValue ScoreJson(const CopyResult& result);
std::string ScoreTable(const CopyResult& result);
// The copy with every character that differs from the played call in
// brackets, and a "_" where a played character was left out: K1A[D]C, K1_BC.
std::string MarkedCopy(const ScoredEntry& entry);
// A confusion for people: "Q -> O", "A (missing)" for a character left out,
// "X (extra)" for one added.
std::string ConfusionText(const Confusion& confusion);
