// SPDX-License-Identifier: GPL-3.0-or-later
#include "recognition/AnswerResult.h"

#include <algorithm>

#include "recognition/PhoneticWords.h"

namespace {

using Words = std::vector<std::string>;

// The symbols the words spell; empty if a word is no letter or digit.
std::string Spelled(Words::const_iterator from, Words::const_iterator to) {
    std::string out;
    for (auto it = from; it != to; ++it) {
        if (*it == "stroke") {
            out += '/';
            continue;
        }
        const char c = WordSymbol(*it);
        // One word that is no symbol voids the whole spelling, so a caller never gets part of a
        // call.
        if (!c) return {};
        out += c;
    }
    return out;
}

bool IsCall(const std::string& s) {
    bool bLetter = false, bDigit = false;
    for (char c : s) {
        if (c >= 'A' && c <= 'Z') bLetter = true;
        if (c >= '0' && c <= '9') bDigit = true;
    }
    // An empty string stops at bLetter, so front() and back() are not reached for it.
    return bLetter && bDigit && s.front() != '/' && s.back() != '/';
}

bool IsDigits(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

bool StartsWith(const Words& words, std::size_t at, const Words& part) {
    // The subtraction is unsigned and needs at <= words.size(), which ReadFields keeps. An empty
    // part is refused, so a choice without words matches nothing.
    if (part.empty() || words.size() - at < part.size()) return false;
    return std::equal(part.begin(), part.end(), words.begin() + static_cast<long>(at));
}

// Every way words[at..] reads as fields[f..], each reading the values of all
// the fields (those before f in values).
void ReadFields(const Words& words, std::size_t at, const std::vector<SpokenField>& fields,
                std::size_t f, std::vector<std::string>& values,
                std::vector<std::vector<std::string>>& readings) {
    if (f == fields.size()) {
        // Words left over spoil the reading: it counts only when the fields use up all of them.
        if (at == words.size()) readings.push_back(values);
        return;
    }
    const SpokenField& field = fields[f];
    if (field.IsNumber()) {
        // A number may take one to four words, so each length is tried, the shortest first; the
        // recursion sorts out which of them leave a fit for the later fields.
        for (std::size_t n = 1; n <= 4 && at + n <= words.size(); ++n) {
            const std::string digits = Spelled(words.begin() + static_cast<long>(at),
                                               words.begin() + static_cast<long>(at + n));
            if (!IsDigits(digits)) break;
            values.push_back(digits);
            ReadFields(words, at + n, fields, f + 1, values, readings);
            // values is shared by all the branches, so each one takes its own entry off again.
            values.pop_back();
        }
        return;
    }
    for (const SpokenChoice& c : field.choices) {
        if (!StartsWith(words, at, c.words)) continue;
        values.push_back(c.value);
        ReadFields(words, at + c.words.size(), fields, f + 1, values, readings);
        values.pop_back();
    }
}

bool NumbersOfThree(const std::vector<SpokenField>& fields,
                    const std::vector<std::string>& reading) {
    // Stays false when the exchange has no number field, so that ReadAnswer then settles on the
    // first reading.
    bool bAny = false;
    for (std::size_t f = 0; f < fields.size(); ++f) {
        if (!fields[f].IsNumber()) continue;
        if (reading[f].size() != 3) return false;
        bAny = true;
    }
    return bAny;
}

}  // namespace

AnswerResult ReadAnswer(const std::vector<std::string>& words, const std::string& myCall,
                        const std::vector<SpokenField>& exchange) {
    AnswerResult r;
    r.words = words;
    const Words cq = {"c", "q", "contest"};
    if (words == Words{"again"}) {
        r.kind = AnswerKind::kAgain;
        r.text = "AGN";
    } else if (words == Words{"q", "r", "z"}) {
        r.kind = AnswerKind::kQrz;
        r.text = "QRZ";
    } else if (words.size() >= 3 && Words(words.begin(), words.begin() + 3) == cq) {
        // What follows the three words, such as the own call, is not looked at.
        r.kind = AnswerKind::kCq;
        r.text = "CQ";
    } else if (words.size() >= 2 && words[0] == "thank" && words[1] == "you") {
        r.kind = AnswerKind::kThanks;
        r.text = "TU";
    } else {
        const std::string all = Spelled(words.begin(), words.end());
        // Comes before the search for an exchange, so that the own call is not split into a call
        // and a number.
        if (!myCall.empty() && all == myCall) {
            r.kind = AnswerKind::kMyCall;
            r.text = myCall;
            return r;
        }
        // A whole call, then the exchange: of the readings, the first whose
        // numbers have three digits each if there is one (a serial said
        // "zero one two"), else the first.
        const std::vector<SpokenField>& fields =
            exchange.empty() ? ReportAndSerialWords() : exchange;
        std::vector<std::string> values;
        bool bFound = false;
        // i is the number of words given to the call, with at least one kept for the exchange. If
        // the exchange is a single number, "k one two three four five" first reads as K1 2345,
        // then as K12 345, which has three digits and wins.
        for (std::size_t i = 1; i < words.size(); ++i) {
            const std::string call = Spelled(words.begin(), words.begin() + static_cast<long>(i));
            if (!IsCall(call)) continue;
            std::vector<std::vector<std::string>> readings;
            ReadFields(words, i, fields, 0, values, readings);
            for (const std::vector<std::string>& reading : readings) {
                const bool bThree = NumbersOfThree(fields, reading);
                if (bFound && !bThree) continue;
                r.kind = AnswerKind::kExchange;
                r.call = call;
                r.fields = reading;
                r.rst.clear();
                r.number.clear();
                r.text = call;
                for (std::size_t f = 0; f < fields.size(); ++f) {
                    if (fields[f].field == ExchangeField::kRst) r.rst = reading[f];
                    if (fields[f].field == ExchangeField::kSerial) r.number = reading[f];
                    r.text += " " + reading[f];
                }
                if (bThree) return r;
                bFound = true;
            }
        }
        if (bFound) return r;
        // Tried last, so a call alone is what is left when no split gives an exchange. Otherwise
        // the kind stays kNone.
        if (!all.empty() && IsCall(all)) {
            r.kind = AnswerKind::kCall;
            r.call = all;
            r.text = all;
        }
    }
    // source and confidence are still at their defaults here; CAnswerDecoder::End() fills them in.
    return r;
}
