// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/VoiceTable.h"

#include <fstream>
#include <sstream>
#include <vector>

#include "contest/CContestRandom.h"

namespace {
// Finds the synthetic voice for a call file in one of two ways: from a tab-separated table keyed
// by file name, or by a repeatable draw from the seed and a hash of the name. The table reader
// drops rows it cannot use and keeps the rest.
constexpr std::uint32_t kVoiceStream = 0x766F6963u;

// Takes one to three digits, which cannot overflow, and a value from 10 to 400: "095" gives 95,
// while "9" and "401" fail. value is written only on success.
bool ParsePercent(const std::string& text, int& value) {
    if (text.empty() || text.size() > 3) return false;
    int v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    if (v < 10 || v > 400) return false;
    value = v;
    return true;
}
}  // namespace

std::map<std::string, VoiceRow> ReadVoiceTable(const std::string& folder) {
    std::map<std::string, VoiceRow> rows;
    std::ifstream in(folder + "/calls.tsv");
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> f;
        std::stringstream fields(line);
        for (std::string field; std::getline(fields, field, '\t');) f.push_back(field);
        if (f.size() < 6 || f[0] == "file") continue;
        VoiceRow row;
        row.call = f[1];
        row.voice.engine = f[2];
        row.voice.name = f[3];
        if ((f[2] != "espeak" && f[2] != "flite") || f[3].empty() ||
            !ParsePercent(f[4], row.voice.speed) || !ParsePercent(f[5], row.voice.pitch))
            continue;
        // A later row for the same file replaces the earlier one.
        rows[f[0]] = row;
    }
    return rows;
}

ContestVoice DrawContestVoice(std::uint32_t seed, const std::string& fileName) {
    // The bounds given to Below equal the lengths of these three arrays (5, 9 and 4) and must
    // change with them.
    static const char* const kAccents[] = {"gmw/en", "gmw/en-US", "gmw/en-GB-x-rp",
                                           "gmw/en-GB-scotland", "gmw/en-029"};
    static const char* const kVariants[] = {"m1", "m2", "m3", "m4", "m5", "m6", "m7", "f2", "f4"};
    static const char* const kFlite[] = {"kal", "awb", "rms", "slt"};
    // Seed and file name alone fix the generator's start, so a file's voice does not depend on
    // which other files are drawn.
    CContestRandom random(seed, CContestRandom::Hash(fileName) ^ kVoiceStream);
    ContestVoice v;
    if (random.Chance(25)) {
        v.engine = "flite";
        v.name = kFlite[random.Below(4)];
        v.speed = random.InRange(88, 115);
        v.pitch = random.InRange(90, 112);
        return v;
    }
    v.engine = "espeak";
    v.name = std::string(kAccents[random.Below(5)]) + "+" + kVariants[random.Below(9)];
    v.speed = random.InRange(85, 115);
    v.pitch = random.InRange(60, 130);
    return v;
}
