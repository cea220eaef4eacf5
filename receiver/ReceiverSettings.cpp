// SPDX-License-Identifier: GPL-3.0-or-later
#include "receiver/ReceiverSettings.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace {

// Turns receiver settings into key=value text and back, and checks them against their limits.
// Parsing trims each line, splits it at the first equals sign and hands the value to a small
// parser for its type; the finished set must then pass CheckReceiverSettings before the caller's
// copy is touched. These parsers write their result only on success and want the whole text used
// up, so a number with something trailing is refused.
bool ParseInt(const std::string& text, int& value) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < -1000000 || v > 1000000) return false;
    value = static_cast<int>(v);
    return true;
}

// Like ParseInt, but for fractions. strtod also reads words such as "inf" and "nan", which the
// finite check turns away.
bool ParseNumber(const std::string& text, double& value) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (errno != 0 || *end != '\0' || !std::isfinite(v)) return false;
    value = v;
    return true;
}

// Just these two words in lower case; "On" or "1" is a bad value.
bool ParseSwitch(const std::string& text, bool& value) {
    if (text == "on") {
        value = true;
    } else if (text == "off") {
        value = false;
    } else {
        return false;
    }
    return true;
}

std::string Trim(const std::string& s) {
    // The carriage return is among the blanks so that a file with Windows line ends reads the
    // same.
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    const size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// The shortest text that reads back as the same number: a gain typed with
// many digits must not change when the settings are written again.
std::string Number(double v) {
    // Ample for the shortest form of a double, which needs at most 24 characters, so the result's
    // error code is not looked at.
    char buf[32];
    const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

}  // namespace

std::string CheckReceiverSettings(const ReceiverSettings& s) {
    using R = ReceiverSettings;
    // The remainder keeps the sign of the RIT, so it is compared with 0 and not with a positive
    // number: -1495 leaves -5 and is refused.
    if (s.ritHz < -R::kRitLimitHz || s.ritHz > R::kRitLimitHz || s.ritHz % R::kRitStepHz != 0)
        return "the RIT must be -1500 to 1500 Hz in steps of 10 Hz";
    // Written as a negated "inside" so that a NaN, for which both comparisons are false, is
    // refused too.
    if (!(s.gainDb >= R::kGainMinDb && s.gainDb <= R::kGainMaxDb))
        return "the AF gain must be -30 to 12 dB";
    if (!(s.hissDb >= R::kHissMinDb && s.hissDb <= R::kHissMaxDb))
        return "the hiss level must be -60 to 10 dB";
    if (s.filterLowHz < R::kLowEdgeMinHz || s.filterLowHz > R::kLowEdgeMaxHz)
        return "the filter's low edge must be 100 to 500 Hz";
    if (s.filterHighHz < R::kHighEdgeMinHz || s.filterHighHz > R::kHighEdgeMaxHz)
        return "the filter's high edge must be 1800 to 3200 Hz";
    if (s.agcReleaseMs < R::kAgcReleaseMinMs || s.agcReleaseMs > R::kAgcReleaseMaxMs)
        return "the AGC's release must be 200 to 2000 ms";
    return "";
}

// The keys must match those in ParseReceiverSettings, which refuses one it does not know: a new
// setting needs a line in both.
std::string FormatReceiverSettings(const ReceiverSettings& s) {
    std::string text = "# Voxhive receiver\n";
    text += "rit=" + std::to_string(s.ritHz) + "\n";
    text += "gain=" + Number(s.gainDb) + "\n";
    text += std::string("hiss=") + (s.hissOn ? "on" : "off") + "\n";
    text += "hiss_level=" + Number(s.hissDb) + "\n";
    text += std::string("filter=") + (s.filterOn ? "on" : "off") + "\n";
    text += "filter_low=" + std::to_string(s.filterLowHz) + "\n";
    text += "filter_high=" + std::to_string(s.filterHighHz) + "\n";
    text += std::string("agc=") + (s.agcOn ? "on" : "off") + "\n";
    text += "agc_release=" + std::to_string(s.agcReleaseMs) + "\n";
    return text;
}

int ParseReceiverSettings(const std::string& text, ReceiverSettings& settings, std::string& error) {
    // Filled apart from the caller's settings, so an error half-way leaves those as they were. A
    // key not in the text keeps its default, and of a key given twice the last one counts.
    ReceiverSettings s;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank lines and comments are counted too, so the number in an error is the one an editor
        // shows.
        ++number;
        line = Trim(line);
        // A # opens a comment only at the start of a line; after a value it belongs to the value,
        // and "rit=10 # low" is refused.
        if (line.empty() || line[0] == '#') continue;
        const size_t eq = line.find('=');
        const std::string where = "line " + std::to_string(number);
        if (eq == std::string::npos) {
            error = where + ": no key=value";
            return 0;
        }
        const std::string key = Trim(line.substr(0, eq));
        const std::string value = Trim(line.substr(eq + 1));
        bool ok = false;
        if (key == "rit") {
            ok = ParseInt(value, s.ritHz);
        } else if (key == "gain") {
            ok = ParseNumber(value, s.gainDb);
        } else if (key == "hiss") {
            ok = ParseSwitch(value, s.hissOn);
        } else if (key == "hiss_level") {
            ok = ParseNumber(value, s.hissDb);
        } else if (key == "filter") {
            ok = ParseSwitch(value, s.filterOn);
        } else if (key == "filter_low") {
            ok = ParseInt(value, s.filterLowHz);
        } else if (key == "filter_high") {
            ok = ParseInt(value, s.filterHighHz);
        } else if (key == "agc") {
            ok = ParseSwitch(value, s.agcOn);
        } else if (key == "agc_release") {
            ok = ParseInt(value, s.agcReleaseMs);
        } else {
            error = where + ": unknown key \"" + key + "\"";
            return 0;
        }
        if (!ok) {
            error = where + ": bad value for " + key + ": \"" + value + "\"";
            return 0;
        }
    }
    // Limits are checked once the whole text is read, so these errors name the setting but no
    // line.
    const std::string wrong = CheckReceiverSettings(s);
    if (!wrong.empty()) {
        error = wrong;
        return 0;
    }
    settings = s;
    return 1;
}

int ParseFilterBand(const std::string& text, int& lowHz, int& highHz) {
    // The search starts at the second character, so a leading minus is taken as a sign: "300-2700"
    // gives 300 and 2700, "-300-2700" gives -300 and 2700. The edges' limits are not checked here.
    const size_t dash = text.find('-', 1);
    if (dash == std::string::npos) return 0;
    int low = 0, high = 0;
    // Both halves are read before either result is written. A blank before the dash is refused, as
    // ParseInt stops at it.
    if (!ParseInt(text.substr(0, dash), low) || !ParseInt(text.substr(dash + 1), high)) return 0;
    lowHz = low;
    highHz = high;
    return 1;
}
