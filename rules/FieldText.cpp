// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/FieldText.h"

#include <cctype>

#include "rules/Places.h"

namespace {

// Judges one exchange field as text and puts it into words for speech. The checking side returns
// an empty string for a value that fits and otherwise a sentence quoting it, built from small
// tests on digits, letters and ranges. The speaking side picks a style by field: digits one by
// one, a whole number in words, a place name, or phonetic spelling. Both sides expect upper-cased
// values, since the letter tests and the spelling table know only A to Z. No state is kept between
// calls; the tables are constant.
const char* const kOnes[20] = {"zero",    "one",     "two",       "three",    "four",
                               "five",    "six",     "seven",     "eight",    "nine",
                               "ten",     "eleven",  "twelve",    "thirteen", "fourteen",
                               "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
// Indexed by the tens digit. The first two entries stay empty because numbers below 20 are read
// whole from kOnes.
const char* const kTens[10] = {"",      "",      "twenty",  "thirty", "forty",
                               "fifty", "sixty", "seventy", "eighty", "ninety"};
const char* const kPrecedences = "QABUMS";
// The phonetic alphabet as spoken in contests (the speech folder's speller
// sits in the Qt core, which this core cannot link).
const char* const kLetters[26] = {
    "Alpha",  "Bravo", "Charlie", "Delta",  "Echo",     "Foxtrot", "Golf",   "Hotel",  "India",
    "Juliet", "Kilo",  "Lima",    "Mike",   "November", "Oscar",   "Papa",   "Quebec", "Romeo",
    "Sierra", "Tango", "Uniform", "Victor", "Whiskey",  "X-ray",   "Yankee", "Zulu"};

bool AllDigits(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// Lower case fails here, so "oh" is refused where "OH" passes.
bool AllAlnum(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!std::isupper(static_cast<unsigned char>(c)) &&
            !std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// Used together with AllAlnum to keep bare numbers out: "14" is all alphanumeric but has no
// letter, so it is no state, DOK or society.
bool HasLetter(const std::string& s) {
    for (char c : s)
        if (std::isupper(static_cast<unsigned char>(c))) return true;
    return false;
}

// The limit of six digits keeps std::stoi within int, as it throws on a value out of range.
// Anything else gives -1, which lies below the lower limits used here, so callers can test the
// range alone.
int Number(const std::string& s) { return AllDigits(s) && s.size() <= 6 ? std::stoi(s) : -1; }

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Digits one by one ("zero one four" for "014").
std::string SayEachDigit(const std::string& digits) {
    std::string out;
    for (char c : digits) {
        if (!std::isdigit(static_cast<unsigned char>(c))) continue;
        if (!out.empty()) out += ' ';
        // The test above has let only digits through, which keeps the index within the table.
        out += kOnes[c - '0'];
    }
    return out;
}

// Letters in the phonetic alphabet, digits as words: "Bravo zero six".
std::string Spell(const std::string& text) {
    std::string out;
    for (char c : text) {
        std::string word;
        if (c >= 'A' && c <= 'Z')
            word = kLetters[c - 'A'];
        else if (c >= '0' && c <= '9')
            word = kOnes[c - '0'];
        else
            continue;
        if (!out.empty()) out += ' ';
        out += word;
    }
    return out;
}

// Takes 0 to 99; a larger number would index past kTens. 42 gives "forty two", and 40 gives
// "forty" with no "zero" after it.
std::string Under100(int n) {
    if (n < 20) return kOnes[n];
    std::string out = kTens[n / 10];
    if (n % 10) out += std::string(" ") + kOnes[n % 10];
    return out;
}

// The length is tested on the text because Number ignores leading zeros: "05" passes as zone 5
// while "005" is refused. Letters give -1 and fall below low.
std::string RangeProblem(const std::string& value, int low, int high, const char* what) {
    const int n = Number(value);
    if (value.size() > 2 || n < low || n > high)
        return Quoted(value) + " is not " + what + " (" + std::to_string(low) + " to " +
               std::to_string(high) + ")";
    return "";
}

}  // namespace

std::string Quoted(const std::string& value) {
    std::string out = "\"";
    for (std::size_t i = 0; i < value.size() && i < 40; ++i) {
        const unsigned char c = static_cast<unsigned char>(value[i]);
        // A line break in the input cannot split the message. The unsigned value keeps bytes of
        // 0x80 and above from comparing as negative, and so as control characters, where char is
        // signed.
        out += c < 0x20 || c == 0x7F ? '?' : value[i];
    }
    if (value.size() > 40) out += "...";
    return out + "\"";
}

// Splits at the thousands and calls itself for both parts: 12345 gives "twelve thousand" and then
// "three hundred forty five".
std::string NumberWords(int n) {
    if (n < 0) return "minus " + NumberWords(-n);
    if (n < 100) return Under100(n);
    // "fifteen hundred", as powers are said.
    if (n < 10000 && n % 100 == 0 && n >= 1100 && n % 1000 != 0)
        return Under100(n / 100) + " hundred";
    // Round hundreds from 1100 to 9900 have returned above, so 1500 never gets here. 2000 and 1050
    // do, and go on to the thousands below as "two thousand" and "one thousand fifty".
    if (n < 1000) {
        std::string out = std::string(kOnes[n / 100]) + " hundred";
        if (n % 100) out += " " + Under100(n % 100);
        return out;
    }
    std::string out = NumberWords(n / 1000) + " thousand";
    if (n % 1000) out += " " + NumberWords(n % 1000);
    return out;
}

// The titles carry no article, because messages put them after "the", as in "the section is
// missing".
const char* FieldTitle(ExchangeField field) {
    switch (field) {
        case ExchangeField::kRst:
            return "report";
        case ExchangeField::kSerial:
            return "serial";
        case ExchangeField::kCqZone:
            return "CQ zone";
        case ExchangeField::kItuZone:
            return "ITU zone";
        case ExchangeField::kState:
            return "state or province";
        case ExchangeField::kPower:
            return "power";
        case ExchangeField::kName:
            return "name";
        case ExchangeField::kPrecedence:
            return "precedence";
        case ExchangeField::kCheck:
            return "check";
        case ExchangeField::kSection:
            return "section";
        case ExchangeField::kClass:
            return "class";
        case ExchangeField::kDok:
            return "DOK";
        case ExchangeField::kSociety:
            return "society";
    }
    return "";
}

std::string FieldValueProblem(ExchangeField field, const std::string& v) {
    const std::string quoted = Quoted(v);
    // Tested ahead of the switch so that the cases below can read the first and last character
    // without a test of their own.
    if (v.empty()) return std::string("the ") + FieldTitle(field) + " is missing";
    switch (field) {
        case ExchangeField::kRst:
            // Two digits, readability 1 to 5 and strength 1 to 9: "59" passes, "60" and "599" do
            // not.
            if (v.size() == 2 && v[0] >= '1' && v[0] <= '5' && v[1] >= '1' && v[1] <= '9')
                return "";
            return quoted + " is not a report (like 59)";
        case ExchangeField::kSerial:
            // The value must be above zero as well as all digits: "000" is refused, while "00123"
            // passes as 123.
            if (AllDigits(v) && v.size() <= 5 && Number(v) > 0) return "";
            return quoted + " is not a serial (1 to 99999)";
        case ExchangeField::kCqZone:
            return RangeProblem(v, 1, 40, "a CQ zone");
        case ExchangeField::kItuZone:
            return RangeProblem(v, 1, 90, "an ITU zone");
        case ExchangeField::kState:
            // Leaves room for country prefixes, so a well-formed value passes even if no such
            // state exists.
            if (AllAlnum(v) && HasLetter(v) && v.size() <= 4) return "";
            return quoted + " is not a state, province or prefix";
        case ExchangeField::kPower:
            if (v == "KW" || v == "K") return "";
            if (AllDigits(v) && v.size() <= 4 && Number(v) > 0) return "";
            return quoted + " is not a power (watts, or KW)";
        case ExchangeField::kName:
            for (char c : v)
                if (!std::isupper(static_cast<unsigned char>(c)))
                    return quoted + " is not a name (letters only)";
            return v.size() <= 10 ? "" : quoted + " is longer than a name (10 letters)";
        case ExchangeField::kPrecedence:
            // The length is tested because only the first character is looked up; otherwise "AB"
            // would pass for its A.
            if (v.size() == 1 && std::string(kPrecedences).find(v[0]) != std::string::npos)
                return "";
            return quoted + " is not a precedence (Q, A, B, U, M or S)";
        case ExchangeField::kCheck:
            if (v.size() == 2 && AllDigits(v)) return "";
            return quoted + " is not a check (two digits, the year first licensed)";
        case ExchangeField::kSection:
            // "DX" is not in the section table, so it is let in separately.
            if (IsArrlSection(v) || v == "DX") return "";
            return quoted + " is not an ARRL or RAC section";
        case ExchangeField::kClass: {
            std::size_t digits = 0;
            while (digits < v.size() && std::isdigit(static_cast<unsigned char>(v[digits])))
                ++digits;
            // One or two digits above zero, then exactly one letter. "12F" passes; "0A" fails on
            // the number, "100A" on three digits and "2AB" on the length.
            if (digits >= 1 && digits <= 2 && Number(v.substr(0, digits)) > 0 &&
                v.size() == digits + 1 && v.back() >= 'A' && v.back() <= 'F')
                return "";
            return quoted + " is not a Field Day class (transmitters and A to F, like 2A)";
        }
        case ExchangeField::kDok:
            if (AllAlnum(v) && HasLetter(v) && v.size() <= 12) return "";
            return quoted + " is not a DOK (like B06)";
        case ExchangeField::kSociety:
            if (AllAlnum(v) && HasLetter(v) && v.size() >= 2 && v.size() <= 8) return "";
            return quoted + " is not a society (like DARC, or R1 for an official)";
    }
    return "";
}

std::string SpeakField(ExchangeField field, const std::string& v) {
    switch (field) {
        case ExchangeField::kRst:
        case ExchangeField::kSerial:
        case ExchangeField::kCqZone:
        case ExchangeField::kItuZone:
            // Works on the text and not the number, so leading zeros are spoken as they were sent.
            return SayEachDigit(v);
        case ExchangeField::kCheck:
            return "check " + SayEachDigit(v);
        case ExchangeField::kState:
        case ExchangeField::kSection: {
            const std::string name = PlaceName(v);
            // "OH" is said as "Ohio". A code in neither place table is spelled instead, so "DX"
            // becomes "Delta X-ray".
            return name.empty() ? Spell(v) : name;
        }
        case ExchangeField::kPower:
            if (v == "KW" || v == "K") return "kilowatt";
            // 1500 watts is said as "fifteen hundred".
            return AllDigits(v) && v.size() <= 4 ? NumberWords(Number(v)) : Lower(v);
        case ExchangeField::kName: {
            std::string out = Lower(v);
            if (!out.empty())
                out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
            return out;
        }
        case ExchangeField::kPrecedence:
        case ExchangeField::kClass:
            return Lower(Spell(v));
        case ExchangeField::kDok:
        case ExchangeField::kSociety:
            return Spell(v);
    }
    return v;
}
