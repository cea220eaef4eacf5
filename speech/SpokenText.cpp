// SPDX-License-Identifier: GPL-3.0-or-later
#include "speech/SpokenText.h"

#include <vector>

#include "world/PhoneticAlphabet.h"

namespace {

// As the phonetic alphabet writes it, with a capital: "Alpha", "X-ray", "Zero".
std::string Capitalised(char symbol) {
    std::string word = PhoneticWord(symbol);
    // Plain ASCII arithmetic, which relies on the word starting with a lower-case letter: "zero"
    // becomes "Zero".
    if (!word.empty()) word[0] = static_cast<char>(word[0] - 'a' + 'A');
    return word;
}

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
        if (!IsLetter(c) && !IsDigit(c)) continue;
        // The space goes before a word, not after it, so the same code also separates the first
        // word of a part from "stroke".
        if (!out.empty()) out += ' ';
        out += Capitalised(c);
    }
}

}  // namespace

std::string SpellCallSign(const std::string& call) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // With <= a slash at the end still yields a last, empty part: "DL2ABC/" splits into "DL2ABC"
    // and "", and an empty call into one empty part.
    while (start <= call.size()) {
        std::size_t slash = call.find('/', start);
        if (slash == std::string::npos) slash = call.size();
        parts.push_back(call.substr(start, slash - start));
        start = slash + 1;
    }
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // Just the last part after a slash can be a suffix word. In "DL2ABC/M" the M is said as
        // "mobile", while in "M/DL2ABC" it is spelled like any other letter and followed by
        // "stroke".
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

std::string SayDigits(int number, int minDigits) {
    // The sign is dropped, so -14 is said like 14. Padding adds zeros in front and cuts nothing: 5
    // with a minimum of 3 becomes "005", and 1234 keeps its four digits.
    std::string digits = std::to_string(number < 0 ? -number : number);
    while (static_cast<int>(digits.size()) < minDigits) digits.insert(digits.begin(), '0');
    std::string out;
    for (char c : digits) {
        if (!out.empty()) out += ' ';
        out += PhoneticWord(c);
    }
    return out;
}
