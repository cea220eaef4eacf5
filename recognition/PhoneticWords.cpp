// SPDX-License-Identifier: GPL-3.0-or-later
#include "recognition/PhoneticWords.h"

#include "world/PhoneticAlphabet.h"

// Maps the symbols of a call to spoken words and back, by way of PhoneticWord. SymbolWord is the
// single step from symbol to word, which CallWords and AnswerVocabulary build on; WordSymbol goes
// the other way by trying each of CallSymbols.
std::string SymbolWord(char symbol) { return PhoneticWord(symbol); }

char WordSymbol(const std::string& word) {
    for (char c : CallSymbols())
        if (word == PhoneticWord(c)) return c;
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
        // A symbol without a word is dropped, so no empty word gets into the list.
        if (!w.empty()) words.push_back(std::move(w));
    }
    return words;
}

const std::string& CallSymbols() {
    static const std::string symbols = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    return symbols;
}

const std::vector<std::string>& AnswerVocabulary() {
    // Built on the first call and kept, so the returned reference stays valid.
    static const std::vector<std::string> words = [] {
        std::vector<std::string> w;
        for (char c : CallSymbols()) w.push_back(SymbolWord(c));
        for (const char* extra : {"stroke", "again", "q", "r", "z", "c", "contest", "thank", "you"})
            w.emplace_back(extra);
        return w;
    }();
    return words;
}
