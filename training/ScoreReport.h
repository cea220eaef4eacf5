// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The score as text: one JSON object (the tool's --json, a saved run) or a
// table with a summary for people.

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "training/CopyScore.h"

// Keys stay in the order they are set.
using Json = nlohmann::ordered_json;

// A number as the files have always held it: a whole number without a
// fraction ("300", not "300.0").
Json JsonNumber(double value);
// One line of JSON; a byte that is not UTF-8 becomes U+FFFD, so the text is
// always valid JSON whatever the input held.
std::string JsonText(const Json& value);

Json SummaryJson(const CopySummary& summary);
Json ConfusionsJson(const std::vector<Confusion>& confusions);
// played, copied, correct, busted, phantom, dupes, missed, accuracy, entries,
// missed_calls, confusions.
Json ScoreJson(const CopyResult& result);
std::string ScoreJsonText(const CopyResult& result);
std::string ScoreTable(const CopyResult& result);

// A score whose entries are made when asked for, so a long one need not be
// kept whole.
struct ScoreView {
    const CopySummary& summary;
    size_t entries;
    std::function<ScoredEntry(size_t)> entry;
    const std::vector<std::string>& missedCalls;
    const std::vector<Confusion>& confusions;
};
using TextSink = std::function<void(std::string_view)>;
// The same text as ScoreJsonText and ScoreTable, handed out piece by piece.
void WriteScoreJson(const ScoreView& score, const TextSink& out);
void WriteScoreTable(const ScoreView& score, const TextSink& out);
// The copy with every character that differs from the played call in
// brackets, and a "_" where a played character was left out: K1A[D]C, K1_BC.
std::string MarkedCopy(const ScoredEntry& entry);
// A confusion for people: "Q -> O", "A (missing)" for a character left out,
// "X (extra)" for one added.
std::string ConfusionText(const Confusion& confusion);
