// SPDX-License-Identifier: GPL-3.0-or-later
// Each contest's claimed score against a count written here from its
// published rules, and the verdicts of QSOs logged wrong.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include "rules/ContestRegistry.h"
#include "rules/LogCheck.h"
#include "rules/Places.h"
#include "rules/RulesJson.h"
#include "tests/rules/RulesStations.h"

namespace {

// Scores the same QSOs twice, once by the small rule functions here and once by CheckRulesLog, and
// compares the totals. References maps a contest id to who may work whom, the points and the
// multipliers, none of it taken from the contest definition. The later tests start from PerfectQso
// and spoil one thing at a time, a field, the call or the other station's log, to see the verdict,
// the score and the JSON follow. A station's sends must be filled before it goes into a QSO or a
// multiplier rule, since both read it.
bool Wve(const StationRecord& s) { return s.dxccPrefix == "K" || s.dxccPrefix == "VE"; }
// Hawaii and Alaska have DXCC prefixes of their own but belong to sections. The arrldx rules use
// Wve alone, so there both count as DX.
bool Sections(const StationRecord& s) {
    return Wve(s) || s.dxccPrefix == "KH6" || s.dxccPrefix == "KL";
}
bool German(const StationRecord& s) { return s.dxccPrefix == "DL"; }

// The country is compared before the continent, so ownCountry applies even where the continent
// rule would give more: wpx passes 1, cqww 0. For DL, G gives 1 and JA 3. For K, VE gives 2.
int CqPoints(const StationRecord& me, const StationRecord& o, int ownCountry) {
    if (me.dxccPrefix == o.dxccPrefix) return ownCountry;
    if (me.continent != o.continent) return 3;
    return me.continent == "NA" ? 2 : 1;
}

// The rules of one contest as this test reads them.
struct Reference {
    // Asked first, with the operator as the first argument. The points and multiplier rules assume
    // a pair it has let through.
    std::function<bool(const StationRecord&, const StationRecord&)> may;
    std::function<int(const StationRecord&, const StationRecord&)> points;
    // Each multiplier as "kind:value".
    std::function<std::set<std::string>(const StationRecord&, const StationRecord&)> mults;
    int factor = 0;  // 0: points times multipliers; else points times this
};

auto Any = [](const StationRecord&, const StationRecord&) { return true; };

// The table is built on the first call and lives until the program ends, so references into it
// stay valid.
const std::map<std::string, Reference>& References() {
    using S = const StationRecord&;
    static const std::map<std::string, Reference> refs = {
        {"wpx",
         {Any, [](S me, S o) { return CqPoints(me, o, 1); },
          [](S, S o) {
              // The test's calls are all letters, one digit, letters.
              return std::set<std::string>{
                  "p:" + o.call.substr(0, o.call.find_first_of("0123456789") + 1)};
          }}},
        {"cqww",
         {Any, [](S me, S o) { return CqPoints(me, o, 0); },
          [](S, S o) {
              // The letter in front keeps zones and countries apart in one set. K1ABC adds "z:5"
              // and "c:K", two multipliers from one QSO.
              return std::set<std::string>{"z:" + std::to_string(o.cqZone), "c:" + o.dxccPrefix};
          }}},
        {"arrldx",
         {[](S me, S o) { return Wve(me) != Wve(o); }, [](S, S) { return 3; },
          [](S me, S o) {
              // Each side counts something different: W/VE count countries from the station's
              // record, DX counts the states it was sent.
              return std::set<std::string>{Wve(me) ? "c:" + o.dxccPrefix
                                                   : "s:" + o.sends.Get(ExchangeField::kState)};
          }}},
        {"iaru",
         {Any,
          [](S me, S o) {
              // The order of these tests matters. For N1OP, DA0HQ is in another zone and continent
              // and would give 5 if it were not caught first. A shared zone also outranks the
              // continent, so it gives 1 even across an ocean.
              if (o.call == "DA0HQ") return 1;
              if (o.ituZone == me.ituZone) return 1;
              return o.continent == me.continent ? 3 : 5;
          },
          [](S, S o) {
              // A headquarters station counts by its society and adds no zone.
              return std::set<std::string>{o.call == "DA0HQ" ? "hq:DARC"
                                                             : "z:" + std::to_string(o.ituZone)};
          }}},
        {"naqp",
         {[](S me, S o) { return me.continent == "NA" || o.continent == "NA"; },
          [](S, S) { return 1; },
          [](S, S o) {
              // Hawaii is outside North America and must be tested before the continent, or its
              // state would be lost.
              if (Wve(o) || o.dxccPrefix == "KH6")
                  return std::set<std::string>{"s:" + o.sends.Get(ExchangeField::kState)};
              if (o.continent == "NA") return std::set<std::string>{"c:" + o.dxccPrefix};
              // A station outside North America still earns its point but adds no multiplier.
              return std::set<std::string>{};
          }}},
        {"ss",
         {[](S me, S o) { return Sections(me) && Sections(o); }, [](S, S) { return 2; },
          [](S, S o) {
              return std::set<std::string>{"s:" + o.sends.Get(ExchangeField::kSection)};
          }}},
        {"fd", {Any, [](S, S) { return 1; }, [](S, S) { return std::set<std::string>{}; }, 2}},
        {"wag",
         {[](S me, S o) { return German(me) || German(o); },
          [](S me, S o) {
              // No further test is needed: when the operator is not German, may lets through only
              // German stations. A German gets 1 for DL, 3 for the rest of Europe and 5 beyond.
              if (!German(me)) return 3;
              return German(o) ? 1 : o.continent == "EU" ? 3 : 5;
          },
          [](S me, S o) {
              if (German(me)) return std::set<std::string>{"c:" + o.dxccPrefix};
              // Only the first letter of the DOK counts, so B06 and B12 are one multiplier, "d:B".
              return std::set<std::string>{"d:" + o.sends.Get(ExchangeField::kDok).substr(0, 1)};
          }}},
    };
    return refs;
}

TEST(RulesLogCheck, EachContestsClaimedScoreIsTheRulesCountOfAPerfectLog) {
    // One operator on each side of the Atlantic, because some contests shut one of them out: DL9OP
    // can work nobody in ss.
    const std::vector<StationRecord> operators = {Station("N1OP", "K", "NA", 5, 8),
                                                  Station("DL9OP", "DL", "EU", 14, 28)};
    for (const ContestDefinition* contest : AllContests()) {
        // A contest added to the registry without an entry in References stops here, before at()
        // would throw.
        ASSERT_TRUE(References().count(contest->id)) << contest->id;
        const Reference& ref = References().at(contest->id);
        std::int64_t best = 0;
        for (const StationRecord& opIn : operators) {
            StationRecord me = opIn;
            // Drawn anew for each contest, as the fields an operator sends differ between them.
            me.sends = DrawExchange(*contest, me, 1, 1);
            std::vector<RulesQso> log;
            std::int64_t points = 0;
            std::set<std::string> mults;
            int serial = 0;
            for (const StationRecord& other : SendingStations(*contest, 7)) {
                // Skipped before the serial is raised, so the logged QSOs are numbered 1, 2, 3
                // without gaps.
                if (!ref.may(me, other)) continue;
                ++serial;
                log.push_back(PerfectQso(*contest, me, other, serial, 30.0 * serial));
                points += ref.points(me, other);
                // The set drops repeats, so a second station from the same country adds points but
                // no multiplier.
                for (const std::string& m : ref.mults(me, other)) mults.insert(m);
            }
            // 10 points with 4 multipliers make 40. Where a factor is set the multipliers are left
            // out: in fd the set is empty and would turn any score into 0, so 10 QSOs count 10 * 2
            // = 20.
            const std::int64_t expected =
                ref.factor ? points * ref.factor : points * static_cast<std::int64_t>(mults.size());
            const RulesCheck check = CheckRulesLog(*contest, me, log);
            SCOPED_TRACE(contest->id + " worked by " + me.call);
            EXPECT_EQ(check.summary.verified, static_cast<int>(log.size()));
            EXPECT_EQ(check.summary.points, points);
            // Nothing in the log is wrong, so the claim and the verified score must agree.
            EXPECT_EQ(check.summary.claimedScore, expected);
            EXPECT_EQ(check.summary.verifiedScore, expected);
            for (const RulesQsoResult& r : check.qsos) EXPECT_EQ(r.verdict, RulesVerdict::kOk);
            best = std::max(best, expected);
        }
        // An operator who works nobody compares 0 with 0 and proves nothing, so at least one of
        // the two must have scored.
        EXPECT_GT(best, 0) << contest->id;
    }
}

TEST(RulesLogCheck, AStationTheRulesDoNotAllowCountsNothing) {
    // In the ARRL DX contest a W works DX only.
    const ContestDefinition& contest = *FindContest("arrldx");
    StationRecord me = Station("N1OP", "K", "NA", 5, 8);
    me.sends = DrawExchange(contest, me, 1, 1);
    StationRecord w = Station("K1ABC", "K", "NA", 5, 8);
    w.sends = DrawExchange(contest, w, 1, 1);
    StationRecord dx = Station("G4ABC", "G", "EU", 14, 27);
    dx.sends = DrawExchange(contest, dx, 1, 1);
    // Both QSOs are logged without a mistake, so the 0 for K1ABC can come only from the rule about
    // who works whom.
    const RulesCheck check = CheckRulesLog(
        contest, me, {PerfectQso(contest, me, w, 1, 0), PerfectQso(contest, me, dx, 2, 9)});
    EXPECT_EQ(check.qsos[0].points, 0);
    EXPECT_EQ(check.qsos[1].points, 3);
    // 3 points times one country. If K1ABC had added its country as well, this would be 6.
    EXPECT_EQ(check.summary.claimedScore, 3);
}

// A wrong report gives kRst, a wrong serial kNr, and the other fields in the table kExch.
struct WrongCase {
    const char* contest;
    const char* call;  // a station of the test's that sends the field
    ExchangeField field;
    const char* wrongValue;
    RulesVerdict verdict;
};

TEST(RulesLogCheck, AFieldLoggedWrongIsNamedAndASerialIsNr) {
    const WrongCase cases[] = {
        {"wpx", "G4ABC", ExchangeField::kRst, "57", RulesVerdict::kRst},
        {"wpx", "G4ABC", ExchangeField::kSerial, "999", RulesVerdict::kNr},
        {"cqww", "G4ABC", ExchangeField::kCqZone, "15", RulesVerdict::kExch},
        {"iaru", "G4ABC", ExchangeField::kItuZone, "28", RulesVerdict::kExch},
        {"iaru", "DA0HQ", ExchangeField::kSociety, "ARRL", RulesVerdict::kExch},
        {"arrldx", "K1ABC", ExchangeField::kState, "NY", RulesVerdict::kExch},
        {"arrldx", "G4ABC", ExchangeField::kPower, "7", RulesVerdict::kExch},
        {"naqp", "K1ABC", ExchangeField::kName, "ZED", RulesVerdict::kExch},
        {"naqp", "K1ABC", ExchangeField::kState, "AK", RulesVerdict::kExch},
        {"ss", "K1ABC", ExchangeField::kPrecedence, "Q", RulesVerdict::kExch},
        {"ss", "K1ABC", ExchangeField::kCheck, "49", RulesVerdict::kExch},
        {"ss", "K1ABC", ExchangeField::kSection, "WTX", RulesVerdict::kExch},
        {"ss", "K1ABC", ExchangeField::kSerial, "1", RulesVerdict::kNr},
        {"fd", "K1ABC", ExchangeField::kClass, "9F", RulesVerdict::kExch},
        {"wag", "DL2XYZ", ExchangeField::kDok, "Z99", RulesVerdict::kExch},
        {"wag", "G4ABC", ExchangeField::kSerial, "3", RulesVerdict::kNr},
    };
    const StationRecord me = Station("DL9OP", "DL", "EU", 14, 28);
    const StationRecord w = Station("N1OP", "K", "NA", 5, 8);
    for (const WrongCase& c : cases) {
        const ContestDefinition& contest = *FindContest(c.contest);
        SCOPED_TRACE(std::string(c.contest) + " " + ExchangeFieldKey(c.field));
        StationRecord other;
        // Searched by call, so the order of the stations does not matter. A call not found leaves
        // other empty and stops the case below.
        for (const StationRecord& s : SendingStations(contest, 3))
            if (s.call == c.call) other = s;
        ASSERT_FALSE(other.call.empty());
        // The one field no draw gives this value but the precedence.
        const std::string wrong = other.sends.Get(c.field) == c.wrongValue ? "S" : c.wrongValue;
        ASSERT_NE(other.sends.Get(c.field), wrong);
        // DL9OP logs the QSO where the rules allow it, otherwise N1OP does, as in ss. A pair that
        // may not work each other would not test the field.
        const StationRecord& op = contest.mayWork(me, other) ? me : w;
        RulesQso q = PerfectQso(contest, op, other, 5, 0);
        // Only the logged side changes. What the station sent stays in the QSO, and the check
        // compares the two.
        q.logged.Set(c.field, wrong);
        const RulesCheck check = CheckRulesLog(contest, op, {q});
        EXPECT_EQ(check.qsos[0].verdict, c.verdict);
        // Exactly one field may be named: a second would mean that the mistake spread to fields
        // logged correctly.
        ASSERT_EQ(check.qsos[0].wrong.size(), 1u);
        EXPECT_EQ(check.qsos[0].wrong[0], c.field);
        EXPECT_EQ(check.summary.verified, 0);
        const auto j = RulesQsoJson(q, check.qsos[0]);
        EXPECT_EQ(j["verdict"], RulesVerdictWord(c.verdict));
        EXPECT_EQ(j["fields"], nlohmann::ordered_json::array({ExchangeFieldKey(c.field)}));
        // The JSON keeps both sides, the mistake under "logged" and the true value under
        // "received".
        EXPECT_EQ(j["logged"][ExchangeFieldKey(c.field)], wrong);
        EXPECT_EQ(j["received"][ExchangeFieldKey(c.field)], other.sends.Get(c.field));
    }
}

TEST(RulesLogCheck, DupesNilsAndNumbersWithLeadingZeros) {
    const ContestDefinition& contest = *FindContest("cqww");
    const StationRecord me = Station("DL9OP", "DL", "EU", 14, 28);
    const std::vector<StationRecord> stations = SendingStations(contest, 5);
    // Picked by position, so a change in the order of the test stations would change the points
    // and zones expected below. The references stay valid because stations is not modified.
    const StationRecord& jp = stations[9];  // JA1XYZ, zone 25
    const StationRecord& us = stations[0];  // K1ABC, zone 5
    RulesQso zeros = PerfectQso(contest, me, us, 1, 0);
    // Zones compare as numbers, so "05" matches the 5 that was sent.
    zeros.logged.Set(ExchangeField::kCqZone, "05");
    RulesQso dupe = PerfectQso(contest, me, us, 2, 10);
    RulesQso busted = PerfectQso(contest, me, jp, 3, 20);
    // Only the logged call is spoiled. The QSO still holds JA1XYZ as the station really worked.
    busted.call = "JA1XYY";
    RulesQso unheard = PerfectQso(contest, me, stations[10], 4, 30);
    // The exchange is right, but the other log lacks the QSO.
    unheard.stationLogged = false;
    RulesQso nobody = PerfectQso(contest, me, jp, 5, 40);
    nobody.call = "JA2AAA";
    // An empty record stands for a QSO with no station behind it, which is why "received" is null
    // in the JSON below.
    nobody.station = StationRecord{};
    const RulesCheck check = CheckRulesLog(contest, me, {zeros, dupe, busted, unheard, nobody});
    ASSERT_EQ(check.qsos.size(), 5u);
    EXPECT_EQ(check.qsos[0].verdict, RulesVerdict::kOk);
    EXPECT_EQ(check.qsos[1].verdict, RulesVerdict::kDup);
    EXPECT_EQ(check.qsos[1].points, 0);
    EXPECT_EQ(check.qsos[2].verdict, RulesVerdict::kNil);
    EXPECT_EQ(check.qsos[3].verdict, RulesVerdict::kNil);
    EXPECT_EQ(check.qsos[4].verdict, RulesVerdict::kNil);
    // The claim counts the unheard QSO (the operator cannot know), not the
    // busted calls whose country is not known here; the verified score one QSO.
    EXPECT_EQ(check.summary.points, 3 + 1);
    EXPECT_EQ(check.summary.verifiedPoints, 3);
    // Only K1ABC is verified, and it brings two multipliers, zone 5 and its country.
    EXPECT_EQ(check.summary.verifiedScore, 3 * 2);
    const auto s = RulesSummaryJson(contest, check.summary);
    EXPECT_EQ(s["contest"], "cqww");
    EXPECT_EQ(s["points"], 4);
    EXPECT_EQ(s["multipliers"]["zones"], 2);
    EXPECT_EQ(s["multipliers"]["countries"], 2);
    // 4 points times 2 zones plus 2 countries, 4 * 4 = 16, against a verified 6.
    EXPECT_EQ(s["claimed_score"], 16);
    EXPECT_EQ(s["verdicts"]["nil"], 3);
    EXPECT_EQ(s["verdicts"]["dup"], 1);
    // Log and results are matched by position, so the QSOs must be in the order they were checked
    // in.
    const auto whole = RulesLogJson(contest, {zeros, dupe, busted, unheard, nobody}, check);
    EXPECT_EQ(whole["contest"], "cqww");
    ASSERT_EQ(whole["qsos"].size(), 5u);
    EXPECT_EQ(whole["qsos"][0]["sent"]["cq_zone"], "14");
    // The text stays as typed, "05" beside the received "5", although the two were judged equal.
    EXPECT_EQ(whole["qsos"][0]["logged"]["cq_zone"], "05");
    EXPECT_EQ(whole["qsos"][0]["received"]["cq_zone"], "5");
    EXPECT_EQ(whole["qsos"][0]["points"], 3);
    EXPECT_TRUE(whole["qsos"][4]["received"].is_null());
    EXPECT_EQ(whole["summary"], s);
}

}  // namespace
