// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/voxhive-calls/CCallSignGenerator.h"

#include <set>
#include <sstream>
#include <string>

namespace {

// One line of the table: prefixes of one shape, separated by blanks; the call
// area digits allowed after them ("" when the prefix ends in its digit); the
// suffix length range; the weight of the line among all.
struct PrefixShape {
    const char* prefixes;
    const char* digits;
    int minSuffix;
    int maxSuffix;
    // Belongs to the line, not to each of its prefixes: K, W and N in the first line share 90,
    // about 30 each, while the many prefixes of the second line share 80.
    int weight;
};

const char kAllDigits[] = "0123456789";

// The order counts as much as the weights, since a draw walks the lines from the top: adding,
// moving or reweighting a line changes the calls that a given seed makes. A prefix may stand in
// several lines, as K, W and N do, to give its suffix lengths different weights.
const PrefixShape kShapes[] = {
    // North America
    {"K W N", kAllDigits, 3, 3, 90},
    {"AA AB AC AD AE AF AG AI AJ AK KA KB KC KD KE KF KG KI KJ KK KM KN KO KQ KR KS KT KU "
     "KV KW KX KY KZ NA NB NC ND NE NF NG NI NJ NK NL NM NN NO NP NQ NR NS NT NU NV NW NX "
     "NY NZ WA WB WC WD WE WF WG WI WJ WK WL WM WN WO WP WQ WR WS WT WU WV WW WX WY WZ",
     kAllDigits, 2, 3, 80},
    {"K W N", kAllDigits, 2, 2, 15},
    {"KH6 KL7 KP4 NH6 NL7 WH6 WL7 WP4", "", 2, 3, 6},
    {"VE VA", "1234567", 2, 3, 25},
    {"VY2 VO1 VO2", "", 2, 3, 3},
    {"XE", "123", 2, 3, 5},
    // Caribbean and Central America
    {"CO CM", "2678", 2, 3, 3},
    {"TI HP YN HR", "2345", 2, 3, 3},
    {"J37 J68 J79 J88 8P6 V31 6Y5 9Y4 FG4 FM5", "", 2, 3, 3},
    // South America
    {"PY PU PP PT", "1234567", 2, 3, 18},
    {"LU LW", "1234567", 2, 3, 10},
    {"CE CA CB XQ", "1234567", 2, 3, 5},
    {"YV HK OA HC CX ZP CP", "1234567", 2, 3, 9},
    // Europe
    {"DL DK DJ DF DG DH DB DO DM DC DD", kAllDigits, 2, 3, 55},
    {"G M", "034678", 3, 3, 25},
    {"2E0 2E1 MW0 GW4 MM0 GM4 GI4 MI0 GD4", "", 3, 3, 8},
    {"F", "14568", 3, 3, 15},
    {"I IK IZ IW IU", "0123456789", 2, 3, 22},
    {"EA EB EC", "1234567", 2, 3, 16},
    {"EA8 EA6 EA9", "", 2, 3, 3},
    {"CT", "127", 2, 3, 4},
    {"ON OO OR OT", "345678", 2, 3, 7},
    {"PA PD PE PH", "0123456789", 2, 3, 10},
    {"OE", "123456789", 2, 3, 6},
    {"HB9 HB3", "", 2, 3, 6},
    {"OK OL", "12", 3, 3, 10},
    {"OM", "123578", 2, 3, 4},
    {"SP SQ SO SN", "123456789", 2, 3, 14},
    {"HA HG", "135678", 2, 3, 6},
    {"YO", "2345689", 2, 3, 6},
    {"LZ", "12345", 2, 3, 5},
    {"S5", "12579", 2, 3, 4},
    {"9A", "1234567", 2, 3, 5},
    {"YU YT", "1234789", 2, 3, 4},
    {"SV SZ", "123589", 2, 3, 5},
    {"SM SA", "0234567", 3, 3, 8},
    {"LA LB", "1234589", 2, 3, 5},
    {"OZ OU", "1234579", 2, 3, 5},
    {"OH", "0123456789", 2, 3, 7},
    {"ES", "12345", 2, 3, 3},
    {"YL2 YL3", "", 2, 3, 2},
    {"LY", "1235", 2, 3, 3},
    {"EI EJ", "2345789", 2, 3, 4},
    {"TF", "2358", 2, 3, 1},
    {"UA RA RV RW RX RZ RN RK RU", "1345679", 2, 3, 22},
    {"UA9 RA9 RW9 RZ9 UA0 RA0", "", 2, 3, 6},
    {"R", "1234567", 2, 2, 5},
    {"UR UT US UX UY", "0123456789", 2, 3, 10},
    {"EW", "1678", 2, 3, 3},
    {"TA TC", "1234", 2, 3, 4},
    // Asia
    {"JA JE JF JG JH JI JJ JK JL JM JN JO JP JQ JR JS 7K 7L 7M 7N", kAllDigits, 3, 3, 45},
    {"BA BD BG BH BI BY", "1234567890", 2, 3, 12},
    {"HL DS", "1234", 3, 3, 7},
    {"BV BX BM", "2", 3, 3, 3},
    {"VU2 VU3", "", 2, 3, 5},
    {"YB YC YD", "0123456789", 2, 3, 8},
    {"DU DV DW 4F", "1234679", 2, 3, 5},
    {"HS E2", "0", 2, 3, 3},
    {"9M2 9M6 9V1", "", 2, 3, 3},
    {"4X 4Z", "1456", 2, 3, 4},
    {"A6 A7 A9 HZ 7Z", "1", 2, 3, 2},
    {"UN UP", "2345789", 2, 3, 3},
    {"EX EY EK 4L", "2", 2, 3, 2},
    // Oceania
    {"VK", "12345678", 2, 3, 12},
    {"ZL", "1234", 2, 3, 5},
    {"KH2 KH0 V73 T88 YJ0 FK8 FO5 3D2 5W1", "", 2, 3, 3},
    // Africa
    {"ZS ZR ZU", "123456", 2, 3, 6},
    {"CN8 5Z4 9J2 7X2 SU1 3V8 5N7 9G5 V51 A25 5H3 C56 EL2 TZ6 D2", "", 2, 3, 6},
};

// Runs of blanks count as one separator. A text without a word gives an empty list, which Next()
// could not index, so each line of the table needs at least one prefix.
std::vector<std::string> SplitBlanks(const char* text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

}  // namespace

// Sums the weights over the same table that Next() walks, so that a number drawn below the sum
// falls into one of its lines.
CCallSignGenerator::CCallSignGenerator(std::uint32_t seed) : m_random(seed) {
    for (const PrefixShape& shape : kShapes) m_nTotalWeight += shape.weight;
}

// Draws the line, a prefix, a digit if the line has any, the suffix length and then the letters,
// in that order. All come from the one generator, so an extra draw here would change every call
// after it.
CCallSign CCallSignGenerator::Next() {
    int pick = static_cast<int>(m_random.Below(static_cast<std::uint32_t>(m_nTotalWeight)));
    const PrefixShape* shape = &kShapes[0];
    // Subtracting each weight passed turns pick into an offset within the next line. A pick of 172
    // is not below 90 and becomes 82, is not below 80 and becomes 2, and is below 15, which
    // selects the third line.
    for (const PrefixShape& s : kShapes) {
        if (pick < s.weight) {
            shape = &s;
            break;
        }
        pick -= s.weight;
    }
    const std::vector<std::string> prefixes = SplitBlanks(shape->prefixes);
    std::string text = prefixes[m_random.Below(static_cast<std::uint32_t>(prefixes.size()))];
    const std::string digits = shape->digits;
    if (!digits.empty()) text += digits[m_random.Below(static_cast<std::uint32_t>(digits.size()))];
    const int nSuffix = m_random.Range(shape->minSuffix, shape->maxSuffix);
    for (int i = 0; i < nSuffix; ++i) text += static_cast<char>('A' + m_random.Below(26));
    CCallSign call;
    std::string error;
    CCallSign::Parse(text, call, error);  // the table holds only letters and digits
    return call;
}

std::vector<CCallSign> CCallSignGenerator::Generate(int count) {
    std::vector<CCallSign> calls;
    std::set<std::string> stems;
    // A repeated call is dropped, but its draws are spent, and count decides only when to stop;
    // that is why a shorter set is the start of a longer one. The loop has no other way out, so
    // count must stay well below the number of calls the table can form. A count of zero or less
    // gives an empty list.
    while (static_cast<int>(calls.size()) < count) {
        CCallSign call = Next();
        if (stems.insert(call.FileStem()).second) calls.push_back(call);
    }
    return calls;
}
