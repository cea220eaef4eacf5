// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <sstream>

#include "contest/CContestEngine.h"
#include "contest/CStationWorld.h"
#include "contest/ContestFigures.h"
#include "contest/ContestRun.h"
#include "library/WaveReader.h"
#include "support/WaveFiles.h"

namespace {

CCountryFile SmallCountryFile() {
    CCountryFile cty;
    std::string error;
    EXPECT_TRUE(
        cty.Parse("Germany:  14:  28:  EU:  1:  1:  1:  DL:\n    DL;\n"
                  "USA:  5:  8:  NA:  1:  1:  1:  K:\n    K,W;\n",
                  error));
    return cty;
}

}  // namespace

TEST(ContestFigures, CountsOthersOnTheAirCoveredExchangesSerialsAndCountries) {
    const std::vector<Transmission> timeline = {
        {0, 100, "operator", "CQ", ""},
        {110, 200, "K1ABC", "K1ABC", ""},
        {120, 210, "DL1XYZ", "DL1XYZ", ""},
        {130, 220, "W2AAA", "W2AAA", ""},
        {230, 300, "operator", "K1ABC 59 001", ""},
        {310, 360, "K1ABC", "59 120", ""},  // covered by W2AAA
        {340, 380, "W2AAA", "W2AAA", ""},
        {400, 450, "operator", "TU", ""},
        {460, 500, "DL1XYZ", "DL1XYZ", ""},
        {510, 560, "operator", "DL1XYZ 59 002", ""},
        {570, 600, "DL1XYZ", "59 007", ""},
    };
    const ContestFigures f = MeasureContest(timeline, SmallCountryFile());
    EXPECT_EQ(f.exchanges, 2);
    // Two others at the first exchange, none at the second.
    EXPECT_EQ(f.medianOthers, 2);
    EXPECT_EQ(f.replies, 2);
    EXPECT_EQ(f.covered, 1);
    EXPECT_EQ(f.serialMin, 7);
    EXPECT_EQ(f.serialMax, 120);
    EXPECT_EQ(f.countries, (std::set<std::string>{"Germany", "USA"}));
    EXPECT_EQ(f.continents, (std::set<std::string>{"EU", "NA"}));
}

// The pileup's rules, over a quarter of an hour of the perfect operator at
// activity 5 with the world's stations (the hour is the benchmark's).
TEST(ContestFigures, AMiddlePileupOnTheAirIsWorkedOneCallerAtATime) {
    if (!CStationWorld::Installed("")) GTEST_SKIP() << "hamradio-files is not installed";
    std::ifstream in(std::string(CStationWorld::kSystemFolder) + "/cty.dat");
    std::stringstream text;
    text << in.rdbuf();
    CCountryFile cty;
    std::string error;
    ASSERT_TRUE(cty.Parse(text.str(), error)) << error;
    CTempFolder calls, messages;
    ContestSettings settings;
    settings.mycall = "N0XX";
    settings.seed = 33;
    settings.activity = 5;
    settings.minutes = 15;
    settings.stations = ContestStations::kScp;
    settings.callFolder = calls.Path();
    settings.messageFolder = messages.Path();
    CContestEngine engine(ReadCallSamples);
    ASSERT_TRUE(engine.Start(settings, error)) << error;
    RunContest(engine, {}, true, [](const std::int16_t*, std::size_t) { return true; }, {});
    ContestSummary summary;
    engine.CheckedLog(summary);
    const std::vector<Transmission> timeline = engine.Snapshot(0, SIZE_MAX).timeline;
    const ContestFigures f = MeasureContest(timeline, cty);
    // What callers send: their call once or twice, part of it, the
    // exchange, or a request to repeat.
    // The exchange starts with a report: 59, or a LID's own ("57 014").
    auto report = [](const std::string& text, std::size_t at) {
        return text.size() > at + 2 && text[at] >= '1' && text[at] <= '5' &&
               std::isdigit(static_cast<unsigned char>(text[at + 1])) && text[at + 2] == ' ';
    };
    int partials = 0, corrected = 0, ownReports = 0;
    for (const Transmission& t : timeline) {
        if (t.who == "operator") continue;
        const std::size_t digit = t.who.find_last_of("0123456789");
        const bool partial = digit != std::string::npos && t.text == t.who.substr(digit + 1);
        partials += partial;
        // A LID's "59 123 133": a wrong number, then the right one.
        corrected += report(t.text, 0) && t.text.size() == 10;
        const std::string twice = t.who + " " + t.who + " ";
        const bool exchange =
            report(t.text, 0) || (t.text.rfind(twice, 0) == 0 && report(t.text, twice.size()));
        ownReports += exchange && t.text.find("59 ") == std::string::npos;
        EXPECT_TRUE(t.text == t.who || t.text == t.who + " " + t.who || partial ||
                    t.text == "AGN?" || exchange)
            << t.who << ": " << t.text;
    }
    EXPECT_GE(partials, 1);
    EXPECT_GE(corrected, 1);
    EXPECT_GE(ownReports, 1);
    // The perfect operator logs the corrected number: every QSO but a dupe
    // is verified.
    EXPECT_EQ(summary.verified + summary.dupes, summary.qsos);
    EXPECT_GE(summary.ratePerHour, 150);
    EXPECT_LE(summary.ratePerHour, 300);
    EXPECT_LE(f.medianOthers, 1);
    ASSERT_GT(f.replies, 20);
    EXPECT_LE(5 * f.covered, f.replies);
    // A few dupes (the hour's share is the benchmark's: at most 3 %).
    EXPECT_LE(summary.dupes, 3);
    EXPECT_GE(f.countries.size(), 20u);
    EXPECT_GE(f.continents.size(), 5u);
}
