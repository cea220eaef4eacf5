// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "rules/ContestRegistry.h"
#include "rules/ExchangeDraw.h"
#include "rules/FieldText.h"
#include "rules/Places.h"
#include "tests/rules/RulesStations.h"

namespace {

// Draws exchanges for stations over many seeds and checks that each value suits the call and the
// contest. DrawExchange takes the contest, the station, a seed and a serial, and optionally
// DrawSources whose values are preferred when they fit. Since the values are random, the tests ask
// for membership and variety, and expect exact values only where the station, the serial or a
// source fixes them.
TEST(RulesExchangeDraw, ValuesFitTheCallAndTheContest) {
    const std::set<std::string> newEngland = {"CT", "ME", "MA", "NH", "RI", "VT"};
    std::set<std::string> statesSeen;
    std::set<std::string> names;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        StationRecord w1 = Station("W1AW", "K", "NA", 5, 8);
        const Exchange ss = DrawExchange(*FindContest("ss"), w1, seed, 0);
        const std::string& section = ss.Get(ExchangeField::kSection);
        std::string state;
        // Translates the section to its state, because several sections can share one state. A
        // code not in the table leaves state empty, which fails the check below.
        for (const Section& s : ArrlSections())
            if (section == s.code) state = s.state;
        EXPECT_TRUE(newEngland.count(state)) << section;
        statesSeen.insert(state);
        const int check = std::stoi(ss.Get(ExchangeField::kCheck));
        // Two-digit years wrap at the century: 75 and 07 pass, 30 fails.
        EXPECT_TRUE(check >= 50 || check <= 24) << check;
        const Exchange naqp = DrawExchange(*FindContest("naqp"), w1, seed, 0);
        EXPECT_TRUE(newEngland.count(naqp.Get(ExchangeField::kState)));
        names.insert(naqp.Get(ExchangeField::kName));
        StationRecord ve7 = Station("VE7XYZ", "VE", "NA", 3, 2);
        EXPECT_EQ(DrawExchange(*FindContest("arrldx"), ve7, seed, 0).Get(ExchangeField::kState),
                  "BC");
        // Every value drawn is one the contest takes.
        for (const ContestDefinition* c : AllContests())
            for (StationRecord s : TestStations()) {
                // A station that can work nobody in this contest is left out, as no exchange is
                // expected of it.
                bool inContest = false;
                for (const StationRecord& t : TestStations())
                    inContest = inContest || c->mayWork(s, t);
                if (!inContest) continue;
                const Exchange e = DrawExchange(*c, s, seed, 17);
                // The draw is stored in the loop's own copy first, because both calls below are
                // handed the station along with its values.
                s.sends = e;
                for (ExchangeField f : c->sends(s))
                    EXPECT_EQ(ContestValueProblem(*c, f, e.Get(f), s), "")
                        << c->id << " " << s.call << " " << ExchangeFieldKey(f);
            }
    }
    // Guards against a draw that fits but ignores the seed: one constant answer would leave each
    // set with a single entry.
    EXPECT_GE(statesSeen.size(), 3u);
    EXPECT_GE(names.size(), 10u);
}

TEST(RulesExchangeDraw, TheSameSeedAndCallGiveTheSameValues) {
    const ContestDefinition& ss = *FindContest("ss");
    const StationRecord w = Station("K1ABC", "K", "NA", 5, 8);
    EXPECT_EQ(DrawExchange(ss, w, 42, 10), DrawExchange(ss, w, 42, 10));
    int differ = 0;
    // Nineteen pairs of seeds are compared, and up to four may agree by chance.
    for (std::uint64_t seed = 1; seed < 20; ++seed)
        differ += DrawExchange(ss, w, seed, 10) != DrawExchange(ss, w, seed + 100, 10);
    EXPECT_GE(differ, 15);
    EXPECT_EQ(DrawExchange(ss, w, 1, 321).Get(ExchangeField::kSerial), "321");
}

TEST(RulesExchangeDraw, HistoryValuesComeFirstAndHeadquartersSendTheirSociety) {
    // XX is no state, yet parsing reports no problem: whether a value fits is decided at the draw.
    const CallHistory history =
        ParseCallHistory("!!Order!!,Call,Name,State,Sect,CK\nK1ABC,ZEB,RI,RI,61\nW1XYZ,BOB,XX,,\n");
    ASSERT_TRUE(history.problems.empty());
    DrawSources sources;
    // Only the address is kept, so history must outlive the draws that use sources.
    sources.history = &history;
    const StationRecord w = Station("K1ABC", "K", "NA", 5, 8);
    EXPECT_EQ(DrawExchange(*FindContest("naqp"), w, 1, 0, sources).Get(ExchangeField::kName),
              "ZEB");
    const Exchange ss = DrawExchange(*FindContest("ss"), w, 1, 0, sources);
    EXPECT_EQ(ss.Get(ExchangeField::kSection), "RI");
    EXPECT_EQ(ss.Get(ExchangeField::kCheck), "61");
    // A value that does not fit is drawn instead.
    const StationRecord w2 = Station("W1XYZ", "K", "NA", 5, 8);
    // The fallback works field by field: BOB is kept from the row while only the state is drawn
    // anew.
    const Exchange naqp = DrawExchange(*FindContest("naqp"), w2, 1, 0, sources);
    EXPECT_EQ(naqp.Get(ExchangeField::kName), "BOB");
    EXPECT_TRUE(IsStateOrProvince(naqp.Get(ExchangeField::kState)));

    // A headquarters station sends its society in place of the zone. The ordinary station below
    // sends the ITU zone from its record, 28.
    const Exchange iaru =
        DrawExchange(*FindContest("iaru"), Station("DA0HQ", "DL", "EU", 14, 28), 1, 0);
    EXPECT_EQ(iaru.Get(ExchangeField::kSociety), "DARC");
    EXPECT_FALSE(iaru.Has(ExchangeField::kItuZone));
    EXPECT_EQ(DrawExchange(*FindContest("iaru"), Station("DL2XYZ", "DL", "EU", 14, 28), 1, 0)
                  .Get(ExchangeField::kItuZone),
              "28");
    // With a list given, a German station's DOK comes from it. The British station sends a serial,
    // so the list does not matter to it.
    sources.doks = {"B06", "C01"};
    const Exchange wag =
        DrawExchange(*FindContest("wag"), Station("DL2XYZ", "DL", "EU", 14, 28), 3, 0, sources);
    EXPECT_TRUE(wag.Get(ExchangeField::kDok) == "B06" || wag.Get(ExchangeField::kDok) == "C01");
    EXPECT_TRUE(
        DrawExchange(*FindContest("wag"), Station("G4ABC", "G", "EU", 14, 27), 3, 0, sources)
            .Has(ExchangeField::kSerial));
}

}  // namespace
