// SPDX-License-Identifier: GPL-3.0-or-later
#include "recognition/AnswerResult.h"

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
    return bLetter && bDigit && s.front() != '/' && s.back() != '/';
}

bool IsDigits(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

AnswerResult ReadAnswer(const std::vector<std::string>& words, const std::string& myCall) {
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
        r.kind = AnswerKind::kCq;
        r.text = "CQ";
    } else if (words.size() >= 2 && words[0] == "thank" && words[1] == "you") {
        r.kind = AnswerKind::kThanks;
        r.text = "TU";
    } else {
        const std::string all = Spelled(words.begin(), words.end());
        if (!myCall.empty() && all == myCall) {
            r.kind = AnswerKind::kMyCall;
            r.text = myCall;
            return r;
        }
        // "five nine" after a whole call, with only digits after it: the
        // reading with a serial of three digits if there is one, else the first.
        bool bFound = false;
        for (std::size_t i = 1; i + 2 < words.size(); ++i) {
            if (words[i] != "five" || words[i + 1] != "nine") continue;
            const std::string call = Spelled(words.begin(), words.begin() + static_cast<long>(i));
            const std::string nr = Spelled(words.begin() + static_cast<long>(i) + 2, words.end());
            if (!IsCall(call) || !IsDigits(nr)) continue;
            if (bFound && nr.size() != 3) continue;
            r.kind = AnswerKind::kExchange;
            r.call = call;
            r.rst = "59";
            r.number = nr;
            r.text = call + " 59 " + nr;
            if (nr.size() == 3) return r;
            bFound = true;
        }
        if (bFound) return r;
        if (!all.empty() && IsCall(all)) {
            r.kind = AnswerKind::kCall;
            r.call = all;
            r.text = all;
        }
    }
    return r;
}
