// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The voices that made the call files, from the table the sample-call tool
// writes beside them (calls.tsv: file, call, engine, voice, speed, pitch),
// and voices drawn from the seed for files without a row.

#include <cstdint>
#include <map>
#include <string>

#include "contest/CContestRandom.h"
#include "contest/ContestSettings.h"
#include "world/StationRecord.h"

struct VoiceRow {
    std::string call;  // as written, "DL2ABC/P"
    ContestVoice voice;
};

// Rows by file name; a missing or damaged table gives what could be read. A
// table that cannot be read (a pipe, a folder, too large) gives no rows and,
// when problem is given, "PATH: why" there.
std::map<std::string, VoiceRow> ReadVoiceTable(const std::string& folder,
                                               std::string* problem = nullptr);

// The rows of a table's text, as ReadVoiceTable reads them.
std::map<std::string, VoiceRow> ParseVoiceTable(const std::string& text);

// The call a call file stands for: its row's call when that is a call sign,
// else its name's stem in upper case; "" when the stem is no call either
// (more than 20 characters, or anything but letters and digits: a control
// character, a byte that is not UTF-8, "$(...)"), so the file is no station.
std::string CallOfFile(const std::string& fileName, const std::map<std::string, VoiceRow>& rows);

// A voice for a call file of the operator's own, drawn from the seed and the
// file's name.
ContestVoice DrawContestVoice(std::uint32_t seed, const std::string& fileName);

// A spoken caller's voice: one his country has (world/CountryVoices), in its
// share of the country's callers, else the English DrawContestVoice gives his
// call. The same seed and call give the same voice.
ContestVoice DrawCallerVoice(std::uint32_t seed, const StationRecord& station);

// An espeak-ng voice of that accent with a variant, speed and pitch drawn as
// for a call file.
ContestVoice DrawEspeakVoice(const std::string& accent, CContestRandom& random);
