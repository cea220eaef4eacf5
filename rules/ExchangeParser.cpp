// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/ExchangeParser.h"

#include <algorithm>
#include <cctype>

#include "rules/FieldText.h"

namespace {

const char* ExampleOf(ExchangeField field) {
    switch (field) {
        case ExchangeField::kRst:
            return "59";
        case ExchangeField::kSerial:
            return "123";
        case ExchangeField::kCqZone:
            return "14";
        case ExchangeField::kItuZone:
            return "28";
        case ExchangeField::kState:
            return "OH";
        case ExchangeField::kPower:
            return "100";
        case ExchangeField::kName:
            return "MIKE";
        case ExchangeField::kPrecedence:
            return "A";
        case ExchangeField::kCheck:
            return "72";
        case ExchangeField::kSection:
            return "CT";
        case ExchangeField::kClass:
            return "2A";
        case ExchangeField::kDok:
            return "B06";
        case ExchangeField::kSociety:
            return "DARC";
    }
    return "";
}

// "CQ zone and name (like \"14 MIKE\")", or "nothing" for no field.
std::string Describe(const std::vector<ExchangeField>& fields) {
    if (fields.empty()) return "nothing (the report and serial are given)";
    std::string names;
    std::string example;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // Commas join the names up to the last, which gets "and": three fields read "precedence,
        // check and section", with the example "A 72 CT" in the same order.
        if (i > 0) names += i + 1 == fields.size() ? " and " : ", ";
        names += FieldTitle(fields[i]);
        if (!example.empty()) example += ' ';
        example += ExampleOf(fields[i]);
    }
    return names + " (like \"" + example + "\")";
}

// An empty string is no number here, though all_of alone would return true for it.
bool AllDigits(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) != 0;
    });
}

// A call: letters and digits (and "/"), at least one of each, 3 or more.
bool LooksLikeCall(const std::string& s) {
    if (s.size() < 3) return false;
    bool letter = false;
    bool digit = false;
    for (char c : s) {
        // Upper case alone passes, which holds for words from ExchangeWords. "K1ABC" is a call,
        // "MIKE" lacks a digit and "123" lacks a letter.
        if (std::isupper(static_cast<unsigned char>(c)))
            letter = true;
        else if (std::isdigit(static_cast<unsigned char>(c)))
            digit = true;
        else if (c != '/')
            return false;
    }
    return letter && digit;
}

// ok keeps its default of false and the exchange stays empty, so fields read before the failing
// word are dropped.
ParsedExchange Fail(std::string why) {
    ParsedExchange out;
    out.error = std::move(why);
    return out;
}

}  // namespace

// Runs of separators give no empty words: "14, mike" becomes "14" and "MIKE". The tests on words
// elsewhere look for upper case alone and rely on the upper-casing done here.
std::vector<std::string> ExchangeWords(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == ',') {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
    }
    // The last word has no separator after it, so it is added here.
    if (!word.empty()) words.push_back(word);
    return words;
}

// Keeps the order of contest.sends, which matters because ParseInOrder matches words to these
// fields by position.
std::vector<ExchangeField> TypedOwnFields(const ContestDefinition& contest,
                                          const StationRecord& me) {
    std::vector<ExchangeField> typed;
    for (ExchangeField field : contest.sends(me))
        if (field != ExchangeField::kRst && field != ExchangeField::kSerial) typed.push_back(field);
    return typed;
}

ParsedExchange ParseInOrder(const ContestDefinition& contest, const StationRecord& sender,
                            const std::vector<ExchangeField>& fields,
                            const std::vector<std::string>& words) {
    // The counts must agree before the loop below, which uses one index for both lists. No words
    // for no fields is a success with an empty exchange.
    if (words.size() != fields.size()) {
        std::string given;
        for (const std::string& w : words) given += (given.empty() ? "" : " ") + w;
        return Fail(contest.name + " takes " + Describe(fields) + ", not " + Quoted(given));
    }
    ParsedExchange out;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::string problem = ContestValueProblem(contest, fields[i], words[i], sender);
        if (!problem.empty())
            return Fail(contest.name + " takes " + Describe(fields) + ": " + problem);
        out.exchange.Set(fields[i], words[i]);
    }
    out.ok = true;
    return out;
}

ParsedExchange ParseOwnExchange(const ContestDefinition& contest, const StationRecord& me,
                                const std::string& text) {
    const std::vector<ExchangeField> typed = TypedOwnFields(contest, me);
    if (contest.anyOrder) {
        ParsedExchange any = ParseAnyOrderOf(contest, me, typed, text);
        if (!any.ok) return any;
        // ParseAnyOrderOf accepts text that leaves fields out, so completeness is tested here:
        // where a section is typed too, "A 72" fails because the section is missing.
        for (ExchangeField field : typed)
            if (!any.exchange.Has(field))
                return Fail(contest.name + " takes " + Describe(typed) + ": the " +
                            FieldTitle(field) + " is missing");
        return any;
    }
    ParsedExchange parsed = ParseInOrder(contest, me, typed, ExchangeWords(text));
    if (parsed.ok || me.sends.Has(ExchangeField::kSociety)) return parsed;
    // A society's headquarters station sends other fields (IARU): the
    // operator may be one.
    StationRecord headquarters = me;
    // The value only marks the copied record as having a society, so that contest.sends can answer
    // for such a station. The society itself still comes from the typed text, and the operator's
    // own record is not changed.
    headquarters.sends.Set(ExchangeField::kSociety, "HQ");
    const std::vector<ExchangeField> hqTyped = TypedOwnFields(contest, headquarters);
    // Only a different list of fields is worth a second try.
    if (hqTyped == typed) return parsed;
    ParsedExchange hq = ParseInOrder(contest, headquarters, hqTyped, ExchangeWords(text));
    // When both tries fail, the error is the one about the operator's usual fields.
    return hq.ok ? hq : parsed;
}

ParsedExchange ParseAnyOrder(const ContestDefinition& contest, const StationRecord& sender,
                             const std::string& text) {
    return ParseAnyOrderOf(contest, sender, contest.sends(sender), text);
}

ParsedExchange ParseAnyOrderOf(const ContestDefinition& contest, const StationRecord& sender,
                               const std::vector<ExchangeField>& fields, const std::string& text) {
    auto takes = [&](ExchangeField f) {
        return std::find(fields.begin(), fields.end(), f) != fields.end();
    };
    ParsedExchange out;
    // The first test that fits takes the word, so their order matters: a number with its
    // precedence attached, a plain number, a single letter, a section, and last a call.
    for (const std::string& word : ExchangeWords(text)) {
        // "123A": a serial with its precedence.
        if (word.size() >= 2 && takes(ExchangeField::kPrecedence) &&
            takes(ExchangeField::kSerial) && AllDigits(word.substr(0, word.size() - 1)) &&
            FieldValueProblem(ExchangeField::kPrecedence, word.substr(word.size() - 1)).empty()) {
            // A loose two digits taken for the serial before were the check.
            const std::string before = out.exchange.Get(ExchangeField::kSerial);
            // In "72 123A" the 72 is first stored as the serial, since nothing before it says
            // otherwise. Then 123A brings the real serial and the 72 moves to the check. A check
            // already read is left alone.
            if (before.size() == 2 && !out.exchange.Has(ExchangeField::kCheck))
                out.exchange.Set(ExchangeField::kCheck, before);
            out.exchange.Set(ExchangeField::kSerial, word.substr(0, word.size() - 1));
            out.exchange.Set(ExchangeField::kPrecedence, word.substr(word.size() - 1));
            continue;
        }
        if (AllDigits(word)) {
            // Two digits after the serial or the precedence, or where no
            // serial is taken: the check.
            const bool check =
                takes(ExchangeField::kCheck) && word.size() == 2 &&
                (!takes(ExchangeField::kSerial) || out.exchange.Has(ExchangeField::kSerial) ||
                 (out.exchange.Has(ExchangeField::kPrecedence) &&
                  !out.exchange.Has(ExchangeField::kCheck)));
            if (check) {
                // In "A 72 CT 123" the 72 follows the precedence while no check is known, so it
                // lands here. The 123 has three digits and goes to the serial.
                out.exchange.Set(ExchangeField::kCheck, word);
            } else if (takes(ExchangeField::kSerial)) {
                out.exchange.Set(ExchangeField::kSerial, word);
            } else {
                return Fail(contest.name + ": " + Quoted(word) + " is none of " + Describe(fields));
            }
            continue;
        }
        if (word.size() == 1 && takes(ExchangeField::kPrecedence) &&
            FieldValueProblem(ExchangeField::kPrecedence, word).empty()) {
            out.exchange.Set(ExchangeField::kPrecedence, word);
            continue;
        }
        if (takes(ExchangeField::kSection) &&
            ContestValueProblem(contest, ExchangeField::kSection, word, sender).empty()) {
            out.exchange.Set(ExchangeField::kSection, word);
            continue;
        }
        if (LooksLikeCall(word)) {
            // The call is kept beside the exchange and need not be among the fields. A second call
            // replaces the first.
            out.call = word;
            continue;
        }
        return Fail(contest.name + ": " + Quoted(word) + " is none of " + Describe(fields));
    }
    // Numbers were sorted by shape alone, so their values are tested here, after later words have
    // replaced earlier ones. A mistyped number that was corrected further on therefore causes no
    // error.
    for (const auto& [field, value] : out.exchange.Values()) {
        const std::string problem = ContestValueProblem(contest, field, value, sender);
        if (!problem.empty()) return Fail(contest.name + ": " + problem);
    }
    // ok means that what was typed fits, not that it is complete: empty text gets here too, with
    // an empty exchange.
    out.ok = true;
    return out;
}
