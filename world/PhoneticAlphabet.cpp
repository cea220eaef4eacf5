// SPDX-License-Identifier: GPL-3.0-or-later
#include "world/PhoneticAlphabet.h"

namespace {

// Spells one character as its spoken word by looking it up in two tables. PhoneticWord uses the
// distance from 'a', 'A' or '0' as the index, so both tables must stay in order: 'c' is 2,
// "charlie".
const char* const kLetters[26] = {
    "alpha",  "bravo", "charlie", "delta",  "echo",     "foxtrot", "golf",   "hotel",  "india",
    "juliet", "kilo",  "lima",    "mike",   "november", "oscar",   "papa",   "quebec", "romeo",
    "sierra", "tango", "uniform", "victor", "whiskey",  "x-ray",   "yankee", "zulu"};
const char* const kDigits[10] = {"zero", "one", "two",   "three", "four",
                                 "five", "six", "seven", "eight", "nine"};

}  // namespace

std::string PhoneticWord(char symbol) {
    if (symbol >= 'a' && symbol <= 'z') return kLetters[symbol - 'a'];
    if (symbol >= 'A' && symbol <= 'Z') return kLetters[symbol - 'A'];
    if (symbol >= '0' && symbol <= '9') return kDigits[symbol - '0'];
    return {};
}
