// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/Places.h"

#include "rules/WpxPrefix.h"

namespace {

// Answers questions about North American places from fixed tables: what a code is called, what
// kind of place it is, which states a call may come from and which sections lie in a state. The
// last two work as a chain: a call and its country give candidate states, and each state gives its
// sections. Lookups scan the tables and compare codes exactly, so codes must be in upper case. An
// unknown code gives an empty result or false, not an error. The provinces listed here also stand
// in the table of states and provinces, and the two must be kept in step.
const char* const kProvinces[] = {"AB", "BC", "MB", "NB", "NL", "NS", "NT",
                                  "NU", "ON", "PE", "QC", "SK", "YT"};

// The states of each US call area, by its digit.
const char* const kUsAreas[10] = {"CO IA KS MN MO NE ND SD",
                                  "CT ME MA NH RI VT",
                                  "NY NJ",
                                  "PA DE MD DC",
                                  "AL FL GA KY NC SC TN VA",
                                  "AR LA MS NM OK TX",
                                  "CA",
                                  "AZ ID MT NV OR UT WA WY",
                                  "MI OH WV",
                                  "IL IN WI"};
// Canada's provinces by call area digit (VE, VA).
const char* const kVeAreas[10] = {"NU", "NS NB", "QC", "ON", "MB", "SK", "AB", "BC", "NT", "NB"};

// Splits one table entry at its spaces: "NY NJ" gives "NY" and "NJ".
std::vector<std::string> Words(const char* text) {
    std::vector<std::string> out;
    std::string word;
    // The loop has no end condition because the terminating zero must pass through the body too:
    // it closes the last word before the break.
    for (const char* p = text;; ++p) {
        if (*p == ' ' || *p == '\0') {
            if (!word.empty()) out.push_back(word);
            word.clear();
            if (*p == '\0') break;
        } else {
            word += *p;
        }
    }
    return out;
}

// Takes the last character of the call's prefix: W1AW has the prefix W1, which gives '1'. An empty
// prefix gives a zero character, which callers must rule out before using it as an index.
char AreaDigit(const std::string& call) {
    const std::string prefix = CallPrefix(call);
    return prefix.empty() ? '\0' : prefix.back();
}

}  // namespace

// Built on the first call and kept until the program ends, so the returned reference stays valid.
// The District of Columbia is in the list; Puerto Rico and the Virgin Islands are not and appear
// only as sections.
const std::vector<Place>& StatesAndProvinces() {
    static const std::vector<Place> places = {
        {"AL", "Alabama"},
        {"AK", "Alaska"},
        {"AZ", "Arizona"},
        {"AR", "Arkansas"},
        {"CA", "California"},
        {"CO", "Colorado"},
        {"CT", "Connecticut"},
        {"DE", "Delaware"},
        {"DC", "District of Columbia"},
        {"FL", "Florida"},
        {"GA", "Georgia"},
        {"HI", "Hawaii"},
        {"ID", "Idaho"},
        {"IL", "Illinois"},
        {"IN", "Indiana"},
        {"IA", "Iowa"},
        {"KS", "Kansas"},
        {"KY", "Kentucky"},
        {"LA", "Louisiana"},
        {"ME", "Maine"},
        {"MD", "Maryland"},
        {"MA", "Massachusetts"},
        {"MI", "Michigan"},
        {"MN", "Minnesota"},
        {"MS", "Mississippi"},
        {"MO", "Missouri"},
        {"MT", "Montana"},
        {"NE", "Nebraska"},
        {"NV", "Nevada"},
        {"NH", "New Hampshire"},
        {"NJ", "New Jersey"},
        {"NM", "New Mexico"},
        {"NY", "New York"},
        {"NC", "North Carolina"},
        {"ND", "North Dakota"},
        {"OH", "Ohio"},
        {"OK", "Oklahoma"},
        {"OR", "Oregon"},
        {"PA", "Pennsylvania"},
        {"RI", "Rhode Island"},
        {"SC", "South Carolina"},
        {"SD", "South Dakota"},
        {"TN", "Tennessee"},
        {"TX", "Texas"},
        {"UT", "Utah"},
        {"VT", "Vermont"},
        {"VA", "Virginia"},
        {"WA", "Washington"},
        {"WV", "West Virginia"},
        {"WI", "Wisconsin"},
        {"WY", "Wyoming"},
        {"AB", "Alberta"},
        {"BC", "British Columbia"},
        {"MB", "Manitoba"},
        {"NB", "New Brunswick"},
        {"NL", "Newfoundland"},
        {"NS", "Nova Scotia"},
        {"NT", "Northwest Territories"},
        {"NU", "Nunavut"},
        {"ON", "Ontario"},
        {"PE", "Prince Edward Island"},
        {"QC", "Quebec"},
        {"SK", "Saskatchewan"},
        {"YT", "Yukon"},
    };
    return places;
}

// The third value of an entry is the state or province that SectionsOfState matches. It may
// repeat, as California has nine sections, and it need not equal the section's code: the Pacific
// section is filed under HI.
const std::vector<Section>& ArrlSections() {
    static const std::vector<Section> sections = {
        {"CT", "Connecticut", "CT"},
        {"EMA", "Eastern Massachusetts", "MA"},
        {"ME", "Maine", "ME"},
        {"NH", "New Hampshire", "NH"},
        {"RI", "Rhode Island", "RI"},
        {"VT", "Vermont", "VT"},
        {"WMA", "Western Massachusetts", "MA"},
        {"ENY", "Eastern New York", "NY"},
        {"NLI", "New York City Long Island", "NY"},
        {"NNJ", "Northern New Jersey", "NJ"},
        {"NNY", "Northern New York", "NY"},
        {"SNJ", "Southern New Jersey", "NJ"},
        {"WNY", "Western New York", "NY"},
        {"DE", "Delaware", "DE"},
        {"EPA", "Eastern Pennsylvania", "PA"},
        {"MDC", "Maryland DC", "MD"},
        {"WPA", "Western Pennsylvania", "PA"},
        {"AL", "Alabama", "AL"},
        {"GA", "Georgia", "GA"},
        {"KY", "Kentucky", "KY"},
        {"NC", "North Carolina", "NC"},
        {"NFL", "Northern Florida", "FL"},
        {"SC", "South Carolina", "SC"},
        {"SFL", "Southern Florida", "FL"},
        {"WCF", "West Central Florida", "FL"},
        {"TN", "Tennessee", "TN"},
        {"VA", "Virginia", "VA"},
        {"PR", "Puerto Rico", "PR"},
        {"VI", "Virgin Islands", "VI"},
        {"AR", "Arkansas", "AR"},
        {"LA", "Louisiana", "LA"},
        {"MS", "Mississippi", "MS"},
        {"NM", "New Mexico", "NM"},
        {"NTX", "North Texas", "TX"},
        {"OK", "Oklahoma", "OK"},
        {"STX", "South Texas", "TX"},
        {"WTX", "West Texas", "TX"},
        {"EB", "East Bay", "CA"},
        {"LAX", "Los Angeles", "CA"},
        {"ORG", "Orange", "CA"},
        {"SB", "Santa Barbara", "CA"},
        {"SCV", "Santa Clara Valley", "CA"},
        {"SDG", "San Diego", "CA"},
        {"SF", "San Francisco", "CA"},
        {"SJV", "San Joaquin Valley", "CA"},
        {"SV", "Sacramento Valley", "CA"},
        {"PAC", "Pacific", "HI"},
        {"AZ", "Arizona", "AZ"},
        {"EWA", "Eastern Washington", "WA"},
        {"ID", "Idaho", "ID"},
        {"MT", "Montana", "MT"},
        {"NV", "Nevada", "NV"},
        {"OR", "Oregon", "OR"},
        {"UT", "Utah", "UT"},
        {"WWA", "Western Washington", "WA"},
        {"WY", "Wyoming", "WY"},
        {"AK", "Alaska", "AK"},
        {"MI", "Michigan", "MI"},
        {"OH", "Ohio", "OH"},
        {"WV", "West Virginia", "WV"},
        {"IL", "Illinois", "IL"},
        {"IN", "Indiana", "IN"},
        {"WI", "Wisconsin", "WI"},
        {"CO", "Colorado", "CO"},
        {"IA", "Iowa", "IA"},
        {"KS", "Kansas", "KS"},
        {"MN", "Minnesota", "MN"},
        {"MO", "Missouri", "MO"},
        {"NE", "Nebraska", "NE"},
        {"ND", "North Dakota", "ND"},
        {"SD", "South Dakota", "SD"},
        {"AB", "Alberta", "AB"},
        {"BC", "British Columbia", "BC"},
        {"GH", "Golden Horseshoe", "ON"},
        {"MB", "Manitoba", "MB"},
        {"NB", "New Brunswick", "NB"},
        {"NL", "Newfoundland Labrador", "NL"},
        {"NS", "Nova Scotia", "NS"},
        {"ONE", "Ontario East", "ON"},
        {"ONN", "Ontario North", "ON"},
        {"ONS", "Ontario South", "ON"},
        {"PE", "Prince Edward Island", "PE"},
        {"QC", "Quebec", "QC"},
        {"SK", "Saskatchewan", "SK"},
        {"TER", "Territories", "NT"},
    };
    return sections;
}

// States and provinces are searched first, so their name wins where a section has the same code:
// "NL" gives "Newfoundland" and not "Newfoundland Labrador". "EMA" is found only among the
// sections and gives "Eastern Massachusetts".
std::string PlaceName(const std::string& code) {
    for (const Place& p : StatesAndProvinces())
        if (code == p.code) return p.name;
    for (const Section& s : ArrlSections())
        if (code == s.code) return s.name;
    return "";
}

bool IsStateOrProvince(const std::string& code) {
    for (const Place& p : StatesAndProvinces())
        if (code == p.code) return true;
    return false;
}

// Comparing a std::string with the table entry compares the text, not the pointer.
bool IsCanadianProvince(const std::string& code) {
    for (const char* p : kProvinces)
        if (code == p) return true;
    return false;
}

// Takes the full list and removes the provinces, Alaska and Hawaii, so the District of Columbia
// counts as contiguous.
bool IsContiguousState(const std::string& code) {
    return IsStateOrProvince(code) && !IsCanadianProvince(code) && code != "AK" && code != "HI";
}

// Knows only the codes in the table; "DX" is not one of them, and FieldValueProblem admits it on
// its own.
bool IsArrlSection(const std::string& code) {
    for (const Section& s : ArrlSections())
        if (code == s.code) return true;
    return false;
}

// Returns the candidates for a call, not one certain place: a W1 call in country "K" gives CT, ME,
// MA, NH, RI and VT. An empty list means that the country has no states here or that the call
// shows no area digit.
std::vector<std::string> StatesOfCall(const std::string& dxccPrefix, const std::string& call) {
    const char digit = AreaDigit(call);
    // These four countries have a single answer whatever the digit, so they come before the digit
    // test.
    if (dxccPrefix == "KL") return {"AK"};
    if (dxccPrefix == "KH6") return {"HI"};
    if (dxccPrefix == "KP4") return {"PR"};
    if (dxccPrefix == "KP2") return {"VI"};
    // Keeps the index into both area tables within 0 to 9, also for the zero character from an
    // empty prefix.
    if (digit < '0' || digit > '9') return {};
    if (dxccPrefix == "K") return Words(kUsAreas[digit - '0']);
    if (dxccPrefix == "VE") {
        // rfind with position 0 tests only the start of the call. These prefixes must be handled
        // before the area table, where the digit alone would mislead: VY2 would give Quebec
        // instead of Prince Edward Island, and VO1 Nova Scotia or New Brunswick instead of
        // Newfoundland.
        if (call.rfind("VO", 0) == 0) return {"NL"};
        if (call.rfind("VY1", 0) == 0) return {"YT"};
        if (call.rfind("VY2", 0) == 0) return {"PE"};
        if (call.rfind("VY0", 0) == 0) return {"NU"};
        // Other Canadian calls go by digit: VE3 gives "ON", and VE1 gives both "NS" and "NB".
        return Words(kVeAreas[digit - '0']);
    }
    return {};
}

// Gives the sections in table order: "MA" yields EMA and WMA, and "ON" yields GH, ONE, ONN and
// ONS. The table files TER under NT, so the loop finds it for that territory, while YT and NU
// match no entry and get it from the extra test. An unknown state gives an empty list.
std::vector<std::string> SectionsOfState(const std::string& state) {
    std::vector<std::string> out;
    for (const Section& s : ArrlSections())
        if (state == s.state) out.push_back(s.code);
    // The territories share one section.
    if (state == "YT" || state == "NU") out.push_back("TER");
    return out;
}
