// SPDX-License-Identifier: GPL-3.0-or-later
#include "takes/CCallSign.h"

#include <vector>

namespace {

const char* const kLetterWords[26] = {
    "Alpha",  "Bravo", "Charlie", "Delta",  "Echo",     "Foxtrot", "Golf",   "Hotel",  "India",
    "Juliet", "Kilo",  "Lima",    "Mike",   "November", "Oscar",   "Papa",   "Quebec", "Romeo",
    "Sierra", "Tango", "Uniform", "Victor", "Whiskey",  "X-ray",   "Yankee", "Zulu"};

const char* const kDigitWords[10] = {"Zero", "One", "Two",   "Three", "Four",
                                     "Five", "Six", "Seven", "Eight", "Nine"};

// Suffixes that callers say as a word instead of spelling them.
struct SpokenSuffix {
    const char* suffix;
    const char* words;
};
const SpokenSuffix kSpokenSuffixes[] = {
    {"P", "portable"}, {"M", "mobile"}, {"MM", "maritime mobile"}, {"AM", "aeronautical mobile"}};

bool IsLetter(char c) { return c >= 'A' && c <= 'Z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

void AppendSpelled(const std::string& part, std::string& out) {
    for (char c : part) {
        if (!out.empty()) out += ' ';
        out += IsDigit(c) ? kDigitWords[c - '0'] : kLetterWords[c - 'A'];
    }
}

}  // namespace

int CCallSign::Parse(const std::string& text, CCallSign& out, std::string& error) {
    std::size_t first = text.find_first_not_of(" \t\r\n");
    std::size_t last = text.find_last_not_of(" \t\r\n");
    std::string call = first == std::string::npos ? "" : text.substr(first, last - first + 1);
    if (call.empty()) {
        error = "empty call sign";
        return 0;
    }
    std::string stem;
    bool bLetter = false;
    bool bDigit = false;
    for (char& c : call) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (IsLetter(c)) {
            bLetter = true;
        } else if (IsDigit(c)) {
            bDigit = true;
        } else if (c != '/') {
            // Only letters and digits go into a file name: nothing in a list
            // can reach another folder or a name the call list cannot show.
            error =
                "\"" + call + "\" cannot be a file name (only letters, digits and '/' may occur)";
            return 0;
        }
        if (c != '/') stem += c;
    }
    if (call.front() == '/' || call.back() == '/' || call.find("//") != std::string::npos) {
        error = "\"" + call + "\" is not a call sign (a '/' must stand between two parts)";
        return 0;
    }
    if (!bLetter || !bDigit) {
        error = "\"" + call + "\" is not a call sign (it needs letters and a digit)";
        return 0;
    }
    if (call.size() > kMaxLength) {
        error = "\"" + call + "\" is too long for a call sign";
        return 0;
    }
    out.m_strCall = call;
    out.m_strStem = stem;
    return 1;
}

std::string CCallSign::Spoken() const {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= m_strCall.size()) {
        std::size_t slash = m_strCall.find('/', start);
        if (slash == std::string::npos) slash = m_strCall.size();
        parts.push_back(m_strCall.substr(start, slash - start));
        start = slash + 1;
    }
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0 && i + 1 == parts.size()) {
            bool bSaid = false;
            for (const SpokenSuffix& s : kSpokenSuffixes) {
                if (parts[i] == s.suffix) {
                    out += ' ';
                    out += s.words;
                    bSaid = true;
                    break;
                }
            }
            if (bSaid) break;
        }
        if (i > 0) out += " stroke";
        AppendSpelled(parts[i], out);
    }
    return out;
}
