// SPDX-License-Identifier: GPL-3.0-or-later
// The call folder's stations in every contest: placed by their calls, they
// send what stations there send, and the perfect operator verifies them all.
#include <gtest/gtest.h>

#include <QFile>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "rules/ContestRegistry.h"
#include "support/LoggedFields.h"
#include "support/ToolRun.h"
#include "support/WaveFiles.h"
#include "world/CountryFile.h"

namespace {

// What a station of the folder may send as its state in NAQP: the states of
// its call area, a province by its call, else its country's prefix.
const std::map<std::string, std::set<std::string>> kNaqpPlaces = {
    {"W1AW", {"CT", "MA", "ME", "NH", "RI", "VT"}},
    {"K2LE", {"NY", "NJ"}},
    {"W6ABC", {"CA"}},
    {"N8QQ", {"MI", "OH", "WV"}},
    {"K9XYZ", {"IL", "IN", "WI"}},
    {"K0RF", {"CO", "IA", "KS", "MN", "MO", "NE", "ND", "SD"}},
    {"KH6LC", {"HI"}},
    {"VE3AB", {"ON"}},
    {"VE7CD", {"BC"}},
    {"VE2EF", {"QC"}},
    {"VO1GH", {"NL"}},
    {"XE1KK", {"XE"}},
    {"DL1ABC", {"DL"}},
    {"DK2XY", {"DL"}},
    {"JA1QRP", {"JA"}},
    {"G4AAA", {"G"}},
    {"PY2ZZ", {"PY"}},
    {"ZL1AA", {"ZL"}},
};

class ContestFolderWorld : public ::testing::Test {
protected:
    void SetUp() override {
        if (!QFile::exists("/usr/share/hamradio-files/cty.dat"))
            GTEST_SKIP() << "no hamradio-files";
        std::ifstream in("/usr/share/hamradio-files/cty.dat");
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        std::string error;
        ASSERT_TRUE(m_cty.Parse(text, error)) << error;
        int c = 0;
        for (const auto& [call, places] : kNaqpPlaces) {
            std::vector<std::int16_t> samples(11025 * 6 / 10);
            for (std::size_t i = 0; i < samples.size(); ++i)
                samples[i] = static_cast<std::int16_t>(
                    7000 * std::sin(2 * M_PI * (200 + 40 * c) * static_cast<double>(i) / 11025));
            ASSERT_TRUE(WriteWaveFile(m_calls.File(call + ".WAV"), samples));
            ++c;
        }
    }

    // The log of a perfect operator's session in contest with the folder's
    // stations.
    nlohmann::json Session(const std::string& contest, const char* minutes) {
        const QString log = QString::fromStdString(m_out.File(contest + ".json"));
        QStringList args{"--stations", "folder", "--mycall",   "K1XX", "--seed",
                         "21",         "--auto", "--activity", "5",    "--no-progress"};
        args << "--calls" << QString::fromStdString(m_calls.Path()) << "--minutes" << minutes
             << "--contest" << QString::fromStdString(contest) << "-o"
             << QString::fromStdString(m_out.File("o.wav")) << "--log" << log;
        const ToolRun run = RunTool("voxhive-contest", args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        std::ifstream in(log.toStdString());
        return nlohmann::json::parse(in, nullptr, false);
    }

    CCountryFile m_cty;
    CTempFolder m_calls, m_out;
};

TEST_F(ContestFolderWorld, APerfectOperatorVerifiesEveryQsoInEachContest) {
    for (const ContestDefinition* contest : AllContests()) {
        SCOPED_TRACE(contest->id);
        const nlohmann::json j = Session(contest->id, "3");
        ASSERT_FALSE(j.is_discarded());
        ASSERT_GE(j["qsos"].size(), 3u);
        std::set<std::string> worked;
        for (const nlohmann::json& q : j["qsos"]) {
            const std::string call = q["call"].get<std::string>();
            // A station that calls again after its QSO is a dupe, rightly.
            EXPECT_EQ(q["verdict"], worked.count(call) ? "dup" : "ok") << q.dump();
            worked.insert(call);
            // What the station sent is known, and is what he logged.
            ASSERT_TRUE(q["received"].is_object()) << q.dump();
            EXPECT_TRUE(SameFields(q["logged"], q["received"])) << q.dump();
            // The fields are those a station of its country sends.
            const std::optional<StationRecord> placed = m_cty.Lookup(call);
            ASSERT_TRUE(placed) << call;
            std::set<std::string> keys, expected;
            for (const auto& [key, value] : q["received"].items()) keys.insert(key);
            for (ExchangeField f : contest->sends(*placed)) expected.insert(ExchangeFieldKey(f));
            EXPECT_EQ(keys, expected) << q.dump();
        }
        EXPECT_GT(j["summary"]["claimed_score"].get<long long>(), 0);
    }
}

TEST_F(ContestFolderWorld, EachStationSendsTheStateAndZoneOfItsCall) {
    std::set<std::string> naqpCountries, cqwwZones;
    const nlohmann::json naqp = Session("naqp", "6"), cqww = Session("cqww", "6");
    for (const nlohmann::json& q : naqp["qsos"]) {
        const std::string call = q["call"].get<std::string>();
        ASSERT_TRUE(kNaqpPlaces.count(call)) << call;
        const std::string state = FieldOf(q["received"], "state");
        EXPECT_TRUE(kNaqpPlaces.at(call).count(state)) << call << " sent " << q.dump();
        EXPECT_FALSE(FieldOf(q["received"], "name").empty()) << q.dump();
        naqpCountries.insert(m_cty.Lookup(call)->dxccPrefix);
    }
    for (const nlohmann::json& q : cqww["qsos"]) {
        const std::string call = q["call"].get<std::string>();
        const std::string zone = FieldOf(q["received"], "cq_zone");
        EXPECT_EQ(zone, std::to_string(m_cty.Lookup(call)->cqZone)) << q.dump();
        cqwwZones.insert(zone);
    }
    // Enough of the folder called for the checks to mean something.
    EXPECT_TRUE(naqpCountries.count("K") && naqpCountries.count("VE")) << naqpCountries.size();
    EXPECT_GE(cqwwZones.size(), 4u);
}

}  // namespace
