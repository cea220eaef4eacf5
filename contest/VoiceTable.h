// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The voices that made the call files, from the table the sample-call tool
// writes beside them (calls.tsv: file, call, engine, voice, speed, pitch),
// and voices drawn from the seed for files without a row.

#include <cstdint>
#include <map>
#include <string>

#include "contest/ContestSettings.h"

struct VoiceRow {
    std::string call;  // as written, "DL2ABC/P"
    ContestVoice voice;
};

// Rows by file name; a missing or damaged table gives what could be read.
std::map<std::string, VoiceRow> ReadVoiceTable(const std::string& folder);

// A voice for a call file of the operator's own, drawn from the seed and the
// file's name.
ContestVoice DrawContestVoice(std::uint32_t seed, const std::string& fileName);
