// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/ContestDefinition.h"

#include "rules/FieldText.h"

namespace {

// Fields said straight after the one before, without a pause: the report
// and the numbers that follow it, and the precedence after a serial.
bool JoinsPrevious(ExchangeField field) {
    return field == ExchangeField::kSerial || field == ExchangeField::kCqZone ||
           field == ExchangeField::kItuZone || field == ExchangeField::kPrecedence;
}

bool IsNumberField(ExchangeField field) {
    return field == ExchangeField::kRst || field == ExchangeField::kSerial ||
           field == ExchangeField::kCqZone || field == ExchangeField::kItuZone;
}

}  // namespace

// The list depends on the station worked, so two QSOs in one contest can need different fields.
// The contest must have sends set, as calling an empty std::function throws.
std::vector<ExchangeField> EntryFields(const ContestDefinition& contest,
                                       const StationRecord& other) {
    return contest.sends(other);
}

std::string SpeakExchange(const ContestDefinition& contest, const StationRecord& station,
                          const Exchange& sent) {
    std::string out;
    bool previousNumber = false;
    for (ExchangeField field : contest.sends(station)) {
        const std::string said = SpeakField(field, sent.Get(field));
        // A field with nothing to say leaves previousNumber alone, so the next pause is judged
        // against the last field really spoken.
        if (said.empty()) continue;
        // A zone after the report joins with a space, "five nine one four", but a state after it
        // gets a comma, "five nine, Ohio".
        if (!out.empty()) out += previousNumber && JoinsPrevious(field) ? " " : ", ";
        out += said;
        previousNumber = IsNumberField(field);
    }
    return out;
}

std::string ExchangeText(const ContestDefinition& contest, const StationRecord& station,
                         const Exchange& sent) {
    std::string out;
    for (ExchangeField field : contest.sends(station)) {
        if (!out.empty()) out += ' ';
        out += sent.Get(field);
    }
    return out;
}

std::string ContestValueProblem(const ContestDefinition& contest, ExchangeField field,
                                const std::string& value, const StationRecord& sender) {
    // The form is checked first, so the contest's own check, which is optional, sees only
    // well-formed values.
    std::string problem = FieldValueProblem(field, value);
    if (problem.empty() && contest.valueProblem)
        problem = contest.valueProblem(field, value, sender);
    return problem;
}

std::int64_t ContestScore(const ContestDefinition& contest, std::int64_t points,
                          const std::map<std::string, int>& counts, const StationRecord& me) {
    if (contest.score) return contest.score(points, counts, me);
    // With 300 points, 14 zones and 20 countries the default score is 300 * 34 = 10200. Without
    // multipliers it is 0.
    std::int64_t multipliers = 0;
    for (const auto& [kind, count] : counts) multipliers += count;
    return points * multipliers;
}
