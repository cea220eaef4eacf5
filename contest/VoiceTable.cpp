// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/VoiceTable.h"

#include <sstream>
#include <vector>

#include "platform/OutsideName.h"
#include "platform/UserFile.h"
#include "world/CountryVoices.h"

namespace {
// Finds or draws the voice and the call of a call file. ReadVoiceTable loads calls.tsv and
// ParseVoiceTable keeps the rows that pass every check, keyed by file name; CallOfFile looks there
// before falling back to the name itself. The Draw functions make voices from a seed and a hashed
// name, so equal input repeats the same voice. DrawCallerVoice tries the country first and falls
// back to DrawContestVoice. This constant is mixed into the hash to separate these draws from
// others with the same seed.
constexpr std::uint32_t kVoiceStream = 0x766F6963u;
// Its own stream, so an English caller's voice is the one he had before
// countries had voices.
constexpr std::uint32_t kCountryVoiceStream = 0x6374766Fu;
// The draws pick from this list with Below(9), so its length and that number must change together.
const char* const kVariants[] = {"m1", "m2", "m3", "m4", "m5", "m6", "m7", "f2", "f4"};

bool ParsePercent(const std::string& text, int& value) {
    // At most three digits, so v cannot pass 999 and never overflows.
    if (text.empty() || text.size() > 3) return false;
    int v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    if (v < 10 || v > 400) return false;
    // Written only on success: "85" sets 85, while "5", "401" and "+90" leave value as it was.
    value = v;
    return true;
}
}  // namespace

std::map<std::string, VoiceRow> ReadVoiceTable(const std::string& folder, std::string* problem) {
    std::string text, error;
    const UserFileStatus status =
        ReadUserFile(folder + "/calls.tsv", UserFileKind::VoiceTable, text, error);
    // Only a failed read is reported; a missing table is an ordinary case and leaves problem
    // untouched.
    if (status == UserFileStatus::Failed && problem) *problem = error;
    return ParseVoiceTable(text);
}

std::map<std::string, VoiceRow> ParseVoiceTable(const std::string& text) {
    std::map<std::string, VoiceRow> rows;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> f;
        std::stringstream fields(line);
        for (std::string field; std::getline(fields, field, '\t');) f.push_back(field);
        // Drops the heading line and rows with too few columns; columns after the sixth are
        // ignored.
        if (f.size() < 6 || f[0] == "file") continue;
        // A name that could split a row or act on a terminal is no call's.
        if (!IsUtf8Text(f[0]) || HasControlCharacter(f[0]) || !IsUtf8Text(f[1]) ||
            HasControlCharacter(f[1]))
            continue;
        VoiceRow row;
        row.call = f[1];
        row.voice.engine = f[2];
        row.voice.name = f[3];
        if ((f[2] != "espeak" && f[2] != "flite") || !IsVoiceNameText(f[3]) ||
            !ParsePercent(f[4], row.voice.speed) || !ParsePercent(f[5], row.voice.pitch))
            continue;
        // A later row for the same file name replaces an earlier one.
        rows[f[0]] = row;
    }
    return rows;
}

ContestVoice DrawContestVoice(std::uint32_t seed, const std::string& fileName) {
    static const char* const kAccents[] = {"gmw/en", "gmw/en-US", "gmw/en-GB-x-rp",
                                           "gmw/en-GB-scotland", "gmw/en-029"};
    static const char* const kFlite[] = {"kal", "awb", "rms", "slt"};
    CContestRandom random(seed, CContestRandom::Hash(fileName) ^ kVoiceStream);
    ContestVoice v;
    // One draw in four, on average, takes this engine. Every draw advances random, so adding or
    // moving one changes the voices that existing seeds give.
    if (random.Chance(25)) {
        v.engine = "flite";
        v.name = kFlite[random.Below(4)];
        v.speed = random.InRange(88, 115);
        v.pitch = random.InRange(90, 112);
        return v;
    }
    v.engine = "espeak";
    // Accent and variant are joined by a plus sign, as in "gmw/en-US+m3".
    v.name = std::string(kAccents[random.Below(5)]) + "+" + kVariants[random.Below(9)];
    v.speed = random.InRange(85, 115);
    v.pitch = random.InRange(60, 130);
    return v;
}

ContestVoice DrawEspeakVoice(const std::string& accent, CContestRandom& random) {
    ContestVoice v;
    v.engine = "espeak";
    // Continues the caller's random sequence instead of starting one, so the result also depends
    // on what was drawn from it before.
    v.name = accent + "+" + kVariants[random.Below(9)];
    v.speed = random.InRange(85, 115);
    v.pitch = random.InRange(60, 130);
    return v;
}

ContestVoice DrawCallerVoice(std::uint32_t seed, const StationRecord& station) {
    CContestRandom random(seed, CContestRandom::Hash(station.call) ^ kCountryVoiceStream);
    const std::string_view accent = CountryVoiceFor(station.dxccPrefix, random.Below(100));
    // No accent for this country and draw: the fallback seeds its own generator from the call, so
    // the number already drawn here does not affect it.
    if (accent.empty()) return DrawContestVoice(seed, station.call);
    return DrawEspeakVoice(std::string(accent), random);
}

std::string CallOfFile(const std::string& fileName, const std::map<std::string, VoiceRow>& rows) {
    const auto row = rows.find(fileName);
    // A row whose call is not a contest call is passed over, and the file name decides instead.
    if (row != rows.end() && IsContestCall(row->second.call)) return row->second.call;
    const std::size_t dot = fileName.rfind('.');
    // Cuts at the last dot only; without a dot, rfind gives npos and the whole name is kept.
    // "dl1abc.wav" gives "DL1ABC" in the end, while "dl1abc.old.wav" keeps a dot in its stem and
    // is refused below.
    std::string stem = fileName.substr(0, dot);
    if (stem.empty() || stem.size() > 20) return "";
    for (char& c : stem) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        // Tested after the change to upper case, so only A to Z and 0 to 9 remain. A call with a
        // slash can therefore come only from a table row.
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return "";
    }
    return stem;
}
