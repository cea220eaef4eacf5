// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pronunciations of the few words the recogniser needs, taken from a
// dictionary in cmudict's form ("word PH O NES", alternates as "word(2)").

#include <string>
#include <utility>
#include <vector>

struct Pronunciation {
    std::string word;    // as the dictionary writes it, "zero(2)" for an alternate
    std::string phones;  // "Z IH R OW"
};

// The pronunciations of the wanted words (lower case), alternates after
// their word. 1 on success; 0 with error set if the file cannot be read or a
// word is missing from it.
int ReadPronunciations(const std::string& path, const std::vector<std::string>& words,
                       std::vector<Pronunciation>& out, std::string& error);

// The pronunciations found of the wanted words, in the order of the file
// (none for a word it does not have). false if the file cannot be read.
bool FindPronunciations(const std::string& path, const std::vector<std::string>& words,
                        std::vector<Pronunciation>& out);

// The word an entry is for: "zero" for "zero(2)".
std::string BaseWord(const std::string& entry);
