// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A contest as its rules give it: what each side sends, who may work whom,
// the points of a QSO, its multipliers and score, its Cabrillo line and what
// the operator enters. Each contest is one small file in rules/contests/
// filling one of these; nothing outside them asks which contest it is.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "world/StationRecord.h"

// One multiplier a QSO counts: its kind ("zones", "countries", "prefixes",
// "states", "sections", "districts", "hq"...) and its value ("14", "DL").
struct Multiplier {
    std::string kind;
    std::string value;
};

// One column of a Cabrillo QSO line after a call: the first of its fields
// that the exchange has, left-aligned in width characters.
struct CabrilloColumn {
    std::vector<ExchangeField> fields;
    int width = 0;
    int minDigits = 0;  // the operator's own number gets leading zeros up to this ("001")
};

struct ContestDefinition {
    std::string id;            // "cqww", as on the command line
    std::string name;          // "CQ WW DX SSB"
    std::string cabrilloName;  // the CONTEST: line's word
    std::string exchangeText;  // what is sent, in a few words
    std::string pointsText;    // the points of a QSO, in a few words
    std::string multipliersText;
    int frequencyKhz = 14250;  // the one band, phone
    // The multiplier kinds, in the order the summary gives them.
    std::vector<std::string> multiplierKinds;

    // The fields a station sends, in the order it says them.
    std::function<std::vector<ExchangeField>(const StationRecord& station)> sends;
    // Of those, the ones the operator types for his own exchange (the
    // report and serial come from the program).
    std::vector<ExchangeField> typedBySender;
    // Whether me may work other in this contest.
    std::function<bool(const StationRecord& me, const StationRecord& other)> mayWork;
    // The points of a QSO with other, whose exchange was received.
    std::function<int(const StationRecord& me, const StationRecord& other,
                      const Exchange& received)>
        points;
    // The multipliers a QSO with other counts.
    std::function<std::vector<Multiplier>(const StationRecord& me, const StationRecord& other,
                                          const Exchange& received)>
        multipliers;
    // The claimed score; empty: the QSO points times the sum of multipliers.
    std::function<std::int64_t(std::int64_t points, const std::map<std::string, int>& counts,
                               const StationRecord& me)>
        score;
    // A value's problem in this contest beyond its form ("" when none);
    // empty: the form is enough.
    std::function<std::string(ExchangeField field, const std::string& value,
                              const StationRecord& sender)>
        valueProblem;

    // What the operator enters when working other in order (the fields
    // other sends); the whole of it may be typed in any order when anyOrder.
    bool anyOrder = false;

    // Cabrillo: the width of each call column and the columns after each.
    int cabrilloCallWidth = 13;
    std::vector<CabrilloColumn> cabrilloColumns;
    // The call history column that holds this contest's "Exch1" values.
    std::optional<ExchangeField> historyExch1;
};

// The fields the operator enters for a QSO with a station of other's kind.
std::vector<ExchangeField> EntryFields(const ContestDefinition& contest,
                                       const StationRecord& other);

// The whole exchange a station sends, as said on the air:
// "five nine one four", "five nine, Ohio",
// "one two three alpha, check seven two, Connecticut".
std::string SpeakExchange(const ContestDefinition& contest, const StationRecord& station,
                          const Exchange& sent);

// The exchange as typed, fields in their order, space separated.
std::string ExchangeText(const ContestDefinition& contest, const StationRecord& station,
                         const Exchange& sent);

// Why value cannot be field for a station of sender's kind ("" when it can).
std::string ContestValueProblem(const ContestDefinition& contest, ExchangeField field,
                                const std::string& value, const StationRecord& sender);

std::int64_t ContestScore(const ContestDefinition& contest, std::int64_t points,
                          const std::map<std::string, int>& counts, const StationRecord& me);
