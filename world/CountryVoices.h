// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The espeak-ng voices a country's spoken callers use: only voices whose
// phonetic words and digits the recogniser took as well as the English
// voices' (bench CountryVoices measures them); every other country's callers
// speak English.

#include <span>
#include <string_view>

struct CountryVoiceShare {
    std::string_view prefix;  // the country's main prefix, as the country file gives it
    std::string_view voice;   // espeak-ng's name, "gmw/de"
    int percent = 0;          // of the country's callers; the rest speak English
};

// Every row, by prefix.
std::span<const CountryVoiceShare> CountryVoiceTable();

// The voice of a caller of the country with that main prefix, for a draw of
// 0..99; "" for English.
std::string_view CountryVoiceFor(std::string_view prefix, int draw);
