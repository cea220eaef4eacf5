// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The words a call and a number are said in on the air, as the recogniser's
// dictionary spells them: a call in the phonetic alphabet, digits one by one.

#include <string>
#include <vector>

// The word for a letter or digit ("kilo", "one"); empty for anything else.
std::string SymbolWord(char symbol);

// The upper-case letter or digit a word stands for; 0 if it is none.
char WordSymbol(const std::string& word);

// A call's words: letters and digits, and "stroke" before each part after a
// "/" ("kilo one alpha bravo charlie stroke papa").
std::vector<std::string> CallWords(const std::string& call);

// Every letter and digit, in the order A..Z, 0..9.
const std::string& CallSymbols();

// Every word an answer grammar can hold: the letters and digits, "stroke",
// and the words of the fixed messages.
const std::vector<std::string>& AnswerVocabulary();
