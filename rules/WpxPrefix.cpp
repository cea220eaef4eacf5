// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/WpxPrefix.h"

namespace {

// Cuts the prefix out of a call in two stages: CallPrefix first strips the endings for operating
// conditions, then decides which side of a remaining slash names the place. The helpers look for
// the digits 0 to 9 only, and suffixes are compared in upper case as the text stands.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool HasDigit(const std::string& text) {
    for (char c : text)
        if (IsDigit(c)) return true;
    return false;
}

// Letters and digits up to and including the last digit; "" without one.
std::string UpToLastDigit(const std::string& call) {
    // The last digit counts, not the first: "S59ABC" gives "S59".
    const std::size_t last = call.find_last_of("0123456789");
    return last == std::string::npos ? "" : call.substr(0, last + 1);
}

}  // namespace

std::string CallPrefix(const std::string& callText) {
    std::string call = callText;
    // Operating conditions say nothing of where the station is.
    static const char* const kDropped[] = {"/P", "/M", "/MM", "/AM", "/QRP"};
    // Repeats until a whole pass drops nothing, since endings can be stacked: "K1ABC/P/QRP" loses
    // "/QRP" in the first pass and "/P" in the second. Each drop shortens the text, so the loop
    // ends.
    for (bool dropped = true; dropped;) {
        dropped = false;
        for (const char* suffix : kDropped) {
            const std::string s(suffix);
            // The strict comparison keeps a text that is nothing but a suffix, so the call never
            // becomes empty here.
            if (call.size() > s.size() && call.compare(call.size() - s.size(), s.size(), s) == 0) {
                call.erase(call.size() - s.size());
                dropped = true;
            }
        }
    }
    const std::size_t slash = call.find('/');
    if (slash == std::string::npos) return UpToLastDigit(call);
    const std::string first = call.substr(0, slash);
    const std::string second = call.substr(slash + 1);
    // A lone digit replaces the last digit of the home prefix: "K1ABC/4" goes from "K1" to "K4",
    // and "S59ABC/7" from "S59" to "S57".
    if (second.size() == 1 && IsDigit(second[0])) {
        std::string prefix = UpToLastDigit(first);
        // Calling back() on an empty string is undefined, so a first part without a digit has to
        // leave here.
        if (prefix.empty()) return "";
        prefix.back() = second[0];
        return prefix;
    }
    // The shorter side is taken as the place, and the first side on a tie: "PA/N8BJQ" gives "PA",
    // "N8BJQ/KH9" gives "KH9". A slash at either end makes the shorter side empty, which yields no
    // prefix.
    std::string part = second.size() < first.size() ? second : first;
    if (part.empty()) return "";
    if (!HasDigit(part)) return part + "0";
    return UpToLastDigit(part);
}
