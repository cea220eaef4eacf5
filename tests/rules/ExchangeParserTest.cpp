// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "rules/ContestRegistry.h"
#include "rules/ExchangeParser.h"
#include "tests/rules/RulesStations.h"

namespace {

// Feeds typed exchange text to three parsers and compares the result as "field=value" text, or the
// refusal by a word in its message. ParseOwnExchange reads the operator's own exchange and wants
// it complete, ParseAnyOrder sorts a received one by what each word can be, and ParseInOrder goes
// strictly by position. Which fields are wanted depends on both the contest and the station, so
// each call is given both.
struct OwnCase {
    const char* contest;
    const char* prefix;  // the operator's country
    const char* text;
    const char* expect;  // "field=value ..." of what was parsed, or "" for a refusal
    const char* reason;  // a word the refusal says
};

// Fields come out in the order of Values(), not as typed: "MIKE OH" gives "state=OH name=MIKE". An
// exchange without values gives an empty string.
std::string Fields(const Exchange& e) {
    std::string out;
    for (const auto& [field, value] : e.Values())
        out += (out.empty() ? "" : " ") + std::string(ExchangeFieldKey(field)) + "=" + value;
    return out;
}

TEST(RulesExchangeParser, TheOperatorsOwnExchangeIsTakenOrRefusedWithWhy) {
    // The same text can be right for one side and wrong for the other: in arrldx "100" is a power
    // from G but no state from K. Order is free in ss, where "CT 72 A" passes, but not in fd,
    // where "OH 2A" is refused.
    const OwnCase cases[] = {
        {"cqww", "DL", "14", "cq_zone=14", ""},
        {"cqww", "DL", "OH", "", "CQ zone"},
        {"cqww", "DL", "41", "", "1 to 40"},
        {"cqww", "DL", "14 15", "", "CQ zone"},
        {"arrldx", "K", "oh", "state=OH", ""},
        {"arrldx", "K", "100", "", "state"},
        {"arrldx", "K", "AK", "", "48 states"},
        {"arrldx", "G", "100", "power=100", ""},
        {"arrldx", "G", "KW", "power=KW", ""},
        {"arrldx", "G", "OH", "", "power"},
        {"naqp", "K", "MIKE OH", "state=OH name=MIKE", ""},
        {"naqp", "K", "MIKE", "", "name and state"},
        {"naqp", "K", "MIKE XX", "", "state or province"},
        {"naqp", "XE", "JUAN XE", "state=XE name=JUAN", ""},
        {"ss", "K", "A 72 CT", "precedence=A check=72 section=CT", ""},
        {"ss", "K", "CT 72 A", "precedence=A check=72 section=CT", ""},
        {"ss", "K", "A 72", "", "section is missing"},
        {"ss", "K", "A 72 XX", "", "\"XX\""},
        {"ss", "K", "X 72 CT", "", "\"X\""},
        {"fd", "K", "2A OH", "section=OH class=2A", ""},
        {"fd", "K", "2G OH", "", "Field Day class"},
        {"fd", "K", "OH 2A", "", "class"},
        {"iaru", "DL", "28", "itu_zone=28", ""},
        {"iaru", "DL", "91", "", "ITU zone"},
        {"iaru", "DL", "DARC", "society=DARC", ""},
        {"iaru", "DL", "B", "", "ITU zone"},
        {"wpx", "DL", "", "", ""},
        {"wpx", "DL", "14", "", "nothing"},
        {"wag", "DL", "B06", "dok=B06", ""},
        {"wag", "DL", "", "", "DOK"},
        {"wag", "G", "", "", ""},
    };
    for (const OwnCase& c : cases) {
        SCOPED_TRACE(std::string(c.contest) + " \"" + c.text + "\"");
        // Only the prefix varies. Continent and zones stay at the same values even for K and XE.
        StationRecord me = Station("X1OP", c.prefix, "EU", 14, 28);
        const ParsedExchange p = ParseOwnExchange(*FindContest(c.contest), me, c.text);
        // The reason decides, not expect: wpx with empty text has both empty and is an acceptance.
        const bool refused = *c.reason != '\0';
        EXPECT_EQ(p.ok, !refused) << p.error;
        if (refused) {
            EXPECT_NE(p.error.find(c.reason), std::string::npos) << p.error;
            // A refusal must also name the contest, so the operator sees whose rules were applied.
            EXPECT_NE(p.error.find(FindContest(c.contest)->name), std::string::npos) << p.error;
        } else {
            EXPECT_EQ(Fields(p.exchange), c.expect);
        }
    }
}

// Here call is the callsign found among the words, or empty if none was typed.
struct AnyCase {
    const char* text;
    const char* expect;
    const char* call;
};

TEST(RulesExchangeParser, ASweepstakesExchangeInAnyOrder) {
    // "123A" splits into serial and precedence. When a kind of field comes twice the later one
    // wins, so CT then EMA gives EMA, and B then A gives A. A lone "5" passes, since missing
    // fields are no error here.
    const AnyCase cases[] = {
        {"123 A K1ABC 72 CT", "serial=123 precedence=A check=72 section=CT", "K1ABC"},
        {"123A K1ABC 72 CT", "serial=123 precedence=A check=72 section=CT", "K1ABC"},
        {"ct 72 k1abc 123a", "serial=123 precedence=A check=72 section=CT", "K1ABC"},
        {"A 72 CT 5", "serial=5 precedence=A check=72 section=CT", ""},
        {"5 A 72 CT EMA", "serial=5 precedence=A check=72 section=EMA", ""},  // corrected
        {"5 B 72 CT A", "serial=5 precedence=A check=72 section=CT", ""},
        {"5", "serial=5", ""},
    };
    const ContestDefinition& ss = *FindContest("ss");
    const StationRecord w = Station("K1ABC", "K", "NA", 5, 8);
    for (const AnyCase& c : cases) {
        SCOPED_TRACE(c.text);
        const ParsedExchange p = ParseAnyOrder(ss, w, c.text);
        ASSERT_TRUE(p.ok) << p.error;
        EXPECT_EQ(Fields(p.exchange), c.expect);
        EXPECT_EQ(p.call, c.call);
    }
    // One word that fits nowhere refuses the whole text, even when the rest would parse.
    for (const char* bad : {"123 A 72 ZZZ", "123 A 72 CT !", "123 A 72 CT DX", "A 7X CT"}) {
        const ParsedExchange p = ParseAnyOrder(ss, w, bad);
        EXPECT_FALSE(p.ok) << bad;
        EXPECT_FALSE(p.error.empty()) << bad;
    }
}

TEST(RulesExchangeParser, ARefusalNeverEchoesControlCharacters) {
    const StationRecord me = Station("X1OP", "K", "NA", 5, 8);
    for (const char* id : {"cqww", "ss", "naqp"}) {
        // Refusals quote what was typed, so a raw escape sequence could otherwise reach the
        // terminal.
        const ParsedExchange p = ParseOwnExchange(*FindContest(id), me, "1\x01\x1b[2J 72");
        ASSERT_FALSE(p.ok) << id;
        // Unsigned, so that bytes above 0x7F do not compare as negative.
        for (unsigned char c : p.error) EXPECT_GE(c, 0x20) << id << ": " << p.error;
    }
}

TEST(RulesExchangeParser, FieldsInTheContestsOrder) {
    const ContestDefinition& cqww = *FindContest("cqww");
    const StationRecord dl = Station("DL2XYZ", "DL", "EU", 14, 28);
    const ParsedExchange ok = ParseInOrder(cqww, dl, EntryFields(cqww, dl), {"59", "14"});
    ASSERT_TRUE(ok.ok) << ok.error;
    EXPECT_EQ(Fields(ok.exchange), "rst=59 cq_zone=14");
    // Swapped, 59 lands in the zone's place and is past 40. Nothing is moved to where it would
    // fit. Below, one value is too few, and 69 is no valid report although the zone is good.
    EXPECT_FALSE(ParseInOrder(cqww, dl, EntryFields(cqww, dl), {"14", "59"}).ok);
    EXPECT_FALSE(ParseInOrder(cqww, dl, EntryFields(cqww, dl), {"59"}).ok);
    EXPECT_FALSE(ParseInOrder(cqww, dl, EntryFields(cqww, dl), {"69", "14"}).ok);
}

}  // namespace
