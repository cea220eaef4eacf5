// SPDX-License-Identifier: GPL-3.0-or-later
#include "recognition/ExchangeWords.h"

#include <algorithm>
#include <cctype>

#include "recognition/PhoneticWords.h"
#include "rules/FieldText.h"

namespace {

// A spoken text's words as the dictionary writes them: lower case, without
// the commas of a pause.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> out;
    std::string word;
    // The added space ends the last word, which would otherwise be lost: "Five, nine" gives "five"
    // and "nine".
    for (char ch : text + " ") {
        // The character functions are undefined for negative values, which a plain char can have.
        const unsigned char c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) || ch == '-' || ch == '\'') {
            word += static_cast<char>(std::tolower(c));
        } else if (!word.empty()) {
            out.push_back(std::move(word));
            word.clear();
        }
    }
    return out;
}

// Adds a way to say the value unless it is empty or already there. The first one added keeps its
// share and a repeat's share is dropped, so the order of the calls matters.
void Add(SpokenField& f, std::vector<std::string> words, const std::string& value, double share) {
    if (words.empty()) return;
    for (const SpokenChoice& c : f.choices)
        if (c.words == words) return;
    f.choices.push_back({std::move(words), value, share});
}

// Shares of 0.8, 0.2 and 0.2 become about 0.67, 0.17 and 0.17. The sum must not be 0, so callers
// see to it that there is a choice.
void Normalise(SpokenField& f) {
    double sum = 0;
    for (const SpokenChoice& c : f.choices) sum += c.prob;
    for (SpokenChoice& c : f.choices) c.prob /= sum;
}

// At most four digits and no sign, so std::stoi can neither throw nor overflow on what passes.
bool IsNumber(const std::string& v) {
    return !v.empty() && v.size() <= 4 &&
           std::all_of(v.begin(), v.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::vector<SpokenField> OwnExchangeWords(const std::vector<ExchangeField>& sends,
                                          const Exchange& own) {
    std::vector<SpokenField> out;
    for (ExchangeField field : sends) {
        SpokenField f;
        f.field = field;
        // A serial goes out without choices, before the tests below that drop a field with no
        // value or no words.
        if (field == ExchangeField::kSerial) {
            out.push_back(f);
            continue;
        }
        // A report that is not set counts as 59; another field without a value is left out, so the
        // result can be shorter than sends.
        const std::string v =
            field == ExchangeField::kRst && !own.Has(field) ? std::string("59") : own.Get(field);
        if (v.empty()) continue;
        // As the contest says it, then the other ways an operator says it:
        // a number in words or digit by digit, a name or its letters.
        Add(f, Words(SpeakField(field, v)), v, 0.8);
        switch (field) {
            case ExchangeField::kCqZone:
            case ExchangeField::kItuZone:
                // If this is the form already added, Add drops it and the one choice gets 1; if
                // not, each gets 0.5.
                if (IsNumber(v)) Add(f, Words(NumberWords(std::stoi(v))), v, 0.8);
                break;
            case ExchangeField::kPower:
                if (IsNumber(v)) Add(f, CallWords(v), v, 0.2);
                break;
            case ExchangeField::kCheck: {
                std::vector<std::string> words = CallWords(v);
                Add(f, words, v, 0.2);
                if (IsNumber(v)) {
                    words = Words("check " + NumberWords(std::stoi(v)));
                    Add(f, words, v, 0.2);
                }
                break;
            }
            case ExchangeField::kState:
            case ExchangeField::kSection:
            case ExchangeField::kName:
                Add(f, CallWords(v), v, 0.2);
                break;
            default:
                break;
        }
        if (f.choices.empty()) continue;
        Normalise(f);
        out.push_back(std::move(f));
    }
    return out;
}

std::vector<std::string> ChoiceWords(const std::vector<SpokenField>& exchange) {
    std::vector<std::string> out;
    for (const SpokenField& f : exchange)
        for (const SpokenChoice& c : f.choices)
            for (const std::string& w : c.words)
                if (std::find(out.begin(), out.end(), w) == out.end()) out.push_back(w);
    // Each word is given once, in the order of its first appearance.
    return out;
}

void KeepKnownWords(std::vector<SpokenField>& exchange,
                    const std::function<bool(const std::string& word)>& known) {
    for (SpokenField& f : exchange) {
        if (f.IsNumber()) continue;
        // Copied before the erasing, which may remove the choice it comes from. A field that is
        // not a number must therefore come with at least one choice.
        const std::string value = f.choices.front().value;
        // One unknown word is enough to drop a choice.
        std::erase_if(f.choices, [&](const SpokenChoice& c) {
            return !std::all_of(c.words.begin(), c.words.end(), known);
        });
        // The value spelled out stands in when no choice is left; its words are not put to known.
        if (f.choices.empty()) f.choices.push_back({CallWords(value), value, 1.0});
        // The shares of the dropped choices go to the rest: a 0.2 left alone becomes 1.
        Normalise(f);
    }
}
