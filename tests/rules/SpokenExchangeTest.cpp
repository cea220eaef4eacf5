// SPDX-License-Identifier: GPL-3.0-or-later
// How each contest's exchange is said, and what --list-contests shows.
#include <gtest/gtest.h>

#include <set>

#include "rules/ContestRegistry.h"
#include "rules/FieldText.h"
#include "tests/rules/RulesStations.h"

namespace {

struct SpokenCase {
    const char* contest;
    StationRecord station;
    std::vector<std::pair<ExchangeField, const char*>> sends;
    const char* said;
};

TEST(RulesSpokenExchange, EachContestsExchangeAsSaidOnTheAir) {
    using F = ExchangeField;
    const StationRecord w = Station("K1ABC", "K", "NA", 5, 8);
    const StationRecord dx = Station("G4ABC", "G", "EU", 14, 27);
    StationRecord hq = Station("DA0HQ", "DL", "EU", 14, 28);
    hq.sends.Set(F::kSociety, "DARC");
    const SpokenCase cases[] = {
        {"cqww", dx, {{F::kRst, "59"}, {F::kCqZone, "14"}}, "five nine one four"},
        {"wpx", dx, {{F::kRst, "59"}, {F::kSerial, "1014"}}, "five nine one zero one four"},
        {"arrldx", w, {{F::kRst, "59"}, {F::kState, "OH"}}, "five nine, Ohio"},
        {"arrldx", dx, {{F::kRst, "59"}, {F::kPower, "100"}}, "five nine, one hundred"},
        {"arrldx", dx, {{F::kRst, "59"}, {F::kPower, "KW"}}, "five nine, kilowatt"},
        {"arrldx", dx, {{F::kRst, "59"}, {F::kPower, "1500"}}, "five nine, fifteen hundred"},
        {"ss",
         w,
         {{F::kSerial, "123"}, {F::kPrecedence, "A"}, {F::kCheck, "72"}, {F::kSection, "CT"}},
         "one two three alpha, check seven two, Connecticut"},
        {"naqp", w, {{F::kName, "MIKE"}, {F::kState, "OH"}}, "Mike, Ohio"},
        {"fd", w, {{F::kClass, "2A"}, {F::kSection, "EMA"}}, "two alpha, Eastern Massachusetts"},
        {"iaru", dx, {{F::kRst, "59"}, {F::kItuZone, "27"}}, "five nine two seven"},
        {"iaru",
         hq,
         {{F::kRst, "59"}, {F::kSociety, "DARC"}},
         "five nine, Delta Alpha Romeo Charlie"},
        {"wag", hq, {{F::kRst, "59"}, {F::kDok, "B06"}}, "five nine, Bravo zero six"},
    };
    for (const SpokenCase& c : cases) {
        Exchange e;
        for (const auto& [field, value] : c.sends) e.Set(field, value);
        EXPECT_EQ(SpeakExchange(*FindContest(c.contest), c.station, e), c.said) << c.contest;
    }
}

TEST(RulesSpokenExchange, NumbersInWords) {
    const std::pair<int, const char*> cases[] = {{0, "zero"},
                                                 {5, "five"},
                                                 {14, "fourteen"},
                                                 {40, "forty"},
                                                 {100, "one hundred"},
                                                 {250, "two hundred fifty"},
                                                 {1000, "one thousand"},
                                                 {1500, "fifteen hundred"},
                                                 {2024, "two thousand twenty four"}};
    for (const auto& [n, words] : cases) EXPECT_EQ(NumberWords(n), words) << n;
}

TEST(RulesContestRegistry, EveryContestIsWhollyDefinedAndFoundById) {
    const std::set<std::string> expected = {"wpx",  "cqww", "arrldx", "iaru",
                                            "naqp", "ss",   "fd",     "wag"};
    std::set<std::string> ids;
    for (const ContestDefinition* c : AllContests()) {
        SCOPED_TRACE(c->id);
        EXPECT_TRUE(ids.insert(c->id).second);
        EXPECT_EQ(FindContest(c->id), c);
        EXPECT_FALSE(c->name.empty());
        EXPECT_FALSE(c->cabrilloName.empty());
        EXPECT_FALSE(c->exchangeText.empty());
        EXPECT_TRUE(c->sends && c->mayWork && c->points && c->multipliers);
        EXPECT_FALSE(c->cabrilloColumns.empty());
        // Every field a station sends has a Cabrillo column.
        for (const StationRecord& s : TestStations())
            for (ExchangeField f : c->sends(s)) {
                bool found = false;
                for (const CabrilloColumn& col : c->cabrilloColumns)
                    for (ExchangeField cf : col.fields) found = found || cf == f;
                EXPECT_TRUE(found) << ExchangeFieldKey(f);
            }
    }
    EXPECT_EQ(ids, expected);
    EXPECT_EQ(FindContest("WPX"), nullptr);
    EXPECT_EQ(FindContest(""), nullptr);
}

}  // namespace
