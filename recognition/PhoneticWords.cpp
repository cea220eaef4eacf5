// SPDX-License-Identifier: GPL-3.0-or-later
#include "recognition/PhoneticWords.h"

namespace {

// As cmudict spells them, and as the synthesisers say them.
const char* const kLetters[26] = {
    "alpha",  "bravo", "charlie", "delta",  "echo",     "foxtrot", "golf",   "hotel",  "india",
    "juliet", "kilo",  "lima",    "mike",   "november", "oscar",   "papa",   "quebec", "romeo",
    "sierra", "tango", "uniform", "victor", "whiskey",  "x-ray",   "yankee", "zulu"};
const char* const kDigits[10] = {"zero", "one", "two",   "three", "four",
                                 "five", "six", "seven", "eight", "nine"};

}  // namespace

std::string SymbolWord(char symbol) {
    if (symbol >= 'a' && symbol <= 'z') symbol = static_cast<char>(symbol - 'a' + 'A');
    if (symbol >= 'A' && symbol <= 'Z') return kLetters[symbol - 'A'];
    if (symbol >= '0' && symbol <= '9') return kDigits[symbol - '0'];
    return {};
}

char WordSymbol(const std::string& word) {
    for (int i = 0; i < 26; ++i)
        if (word == kLetters[i]) return static_cast<char>('A' + i);
    for (int i = 0; i < 10; ++i)
        if (word == kDigits[i]) return static_cast<char>('0' + i);
    return 0;
}

std::vector<std::string> CallWords(const std::string& call) {
    std::vector<std::string> words;
    for (char c : call) {
        if (c == '/') {
            words.emplace_back("stroke");
            continue;
        }
        std::string w = SymbolWord(c);
        if (!w.empty()) words.push_back(std::move(w));
    }
    return words;
}

const std::string& CallSymbols() {
    static const std::string symbols = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    return symbols;
}

const std::vector<std::string>& AnswerVocabulary() {
    static const std::vector<std::string> words = [] {
        std::vector<std::string> w;
        for (char c : CallSymbols()) w.push_back(SymbolWord(c));
        for (const char* extra : {"stroke", "again", "q", "r", "z", "c", "contest", "thank", "you"})
            w.emplace_back(extra);
        return w;
    }();
    return words;
}
