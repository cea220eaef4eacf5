// SPDX-License-Identifier: GPL-3.0-or-later
// The perfect operator in every contest: each QSO he logs is verified, with
// the fields the contest has the station send.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>

#include "contest/SessionRules.h"
#include "rules/ContestRegistry.h"
#include "support/LoggedFields.h"
#include "support/ToolRun.h"
#include "world/CountryFile.h"

namespace {

// The distinct values of a logged field over the log.
std::size_t Distinct(const nlohmann::json& qsos, const char* key) {
    std::set<std::string> values;
    for (const nlohmann::json& q : qsos)
        if (q.contains("logged") && q["logged"].contains(key))
            values.insert(q["logged"][key].get<std::string>());
    return values.size();
}

// What the rules give for a log of n QSOs, all good, worked by a W1
// station, counted from the log and the country file by the published rules:
// the QSO points and the claimed score (-1: not counted here).
struct Counted {
    long long points = -1;
    long long score = -1;
};

// The station worked, placed by the country file (not by the scorer).
StationRecord Placed(const CCountryFile& cty, const nlohmann::json& q) {
    const std::optional<StationRecord> r = cty.Lookup(q["call"].get<std::string>());
    return r ? *r : StationRecord{};
}

std::string Logged(const nlohmann::json& q, const char* key) {
    return q.contains("logged") && q["logged"].contains(key) ? q["logged"][key].get<std::string>()
                                                             : "";
}

long long Number(const std::string& text) { return text.empty() ? 0 : std::stoll(text); }

Counted CountFromLog(const std::string& id, const nlohmann::json& qsos, const CCountryFile& cty) {
    const long long n = static_cast<long long>(qsos.size());
    // K1XX: United States, North America, CQ zone 5, ITU zone 8.
    if (id == "cqww") {  // 3 another continent, 2 within North America, 0 own country
        long long points = 0;
        std::set<std::string> zones, countries;
        for (const nlohmann::json& q : qsos) {
            const StationRecord r = Placed(cty, q);
            points += r.dxccPrefix == "K" ? 0 : r.continent != "NA" ? 3 : 2;
            zones.insert(std::to_string(Number(Logged(q, "cq_zone"))));
            countries.insert(r.dxccPrefix);
        }
        return {points, points * static_cast<long long>(zones.size() + countries.size())};
    }
    if (id == "wpx") {  // 3 another continent, 2 within North America, 1 own country
        long long points = 0;
        std::set<std::string> prefixes;
        for (const nlohmann::json& q : qsos) {
            const std::string call = q["call"].get<std::string>();
            // A plain call's prefix is all up to its last digit; a portable
            // one is left to the rules' own tests.
            const std::size_t digit = call.find_last_of("0123456789");
            if (call.find('/') != std::string::npos || digit == std::string::npos) return {};
            prefixes.insert(call.substr(0, digit + 1));
            const StationRecord r = Placed(cty, q);
            points += r.dxccPrefix == "K" ? 1 : r.continent != "NA" ? 3 : 2;
        }
        return {points, points * static_cast<long long>(prefixes.size())};
    }
    if (id == "iaru") {  // 1 own zone or HQ, 3 own continent, 5 another
        long long points = 0;
        std::set<std::string> zones, societies;
        for (const nlohmann::json& q : qsos) {
            const StationRecord r = Placed(cty, q);
            const std::string society = Logged(q, "society");
            const long long zone = Number(Logged(q, "itu_zone"));
            if (!society.empty()) {
                societies.insert(society);
                points += 1;
            } else {
                zones.insert(std::to_string(zone));
                points += zone == 8 ? 1 : r.continent == "NA" ? 3 : 5;
            }
        }
        return {points, points * static_cast<long long>(zones.size() + societies.size())};
    }
    if (id == "ss")  // 2 a QSO, times the sections
        return {2 * n, 2 * n * static_cast<long long>(Distinct(qsos, "section"))};
    if (id == "fd")  // 1 a QSO, times 2 for 100 W or less (no power given)
        return {n, 2 * n};
    if (id == "arrldx") {  // 3 a QSO with DX, times the DXCC countries
        std::set<std::string> countries;
        for (const nlohmann::json& q : qsos) countries.insert(Placed(cty, q).dxccPrefix);
        return {3 * n, 3 * n * static_cast<long long>(countries.size())};
    }
    if (id == "naqp") {  // 1 a QSO, times the states, provinces and NA countries
        std::set<std::string> places;
        for (const nlohmann::json& q : qsos) {
            const StationRecord r = Placed(cty, q);
            const std::string state = Logged(q, "state");
            if (r.continent != "NA") continue;
            places.insert(r.dxccPrefix == "K" || r.dxccPrefix == "VE" ? state : r.dxccPrefix);
        }
        return {n, n * static_cast<long long>(places.size())};
    }
    if (id == "wag") {  // 3 a DL station, times the districts (a DOK's letter)
        std::set<char> districts;
        for (const nlohmann::json& q : qsos) {
            const std::string dok = Logged(q, "dok");
            if (!dok.empty()) districts.insert(dok[0]);
        }
        return {3 * n, 3 * n * static_cast<long long>(districts.size())};
    }
    return {};
}

}  // namespace

TEST(ContestPerfectOperator, VerifiesEveryQsoItLogsInEachContest) {
    if (!QFile::exists("/usr/share/hamradio-files/cty.dat")) GTEST_SKIP() << "no hamradio-files";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString log = dir.filePath("log.json");
    CCountryFile cty;
    {
        std::ifstream in("/usr/share/hamradio-files/cty.dat");
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        std::string error;
        ASSERT_TRUE(cty.Parse(text, error)) << error;
    }
    for (const ContestDefinition* contest : AllContests()) {
        SCOPED_TRACE(contest->id);
        const ToolRun run = RunTool(
            "voxhive-contest",
            {"--calls", dir.path(), "--mycall", "K1XX", "--seed", "11", "--auto", "--minutes", "2",
             "--contest", QString::fromStdString(contest->id), "--stations", "scp", "-o",
             dir.filePath("o.wav"), "--log", log, "--cabrillo", dir.filePath("log.cbr"),
             "--adif", dir.filePath("log.adi"),
             "--no-progress"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        std::ifstream in(log.toStdString());
        const nlohmann::json j = nlohmann::json::parse(in);
        ASSERT_GE(j["qsos"].size(), 3u) << run.out;
        std::set<std::string> kinds;
        long long points = 0;
        for (const nlohmann::json& q : j["qsos"]) {
            EXPECT_EQ(q["verdict"], "ok") << q.dump();
            EXPECT_EQ(q["call"], q["station"]) << q.dump();
            // He logged what the station sent, field by field, and sent his own.
            EXPECT_TRUE(SameFields(q["logged"], q["received"])) << q.dump();
            EXPECT_FALSE(q["sent"].empty()) << q.dump();
            points += q["points"].get<long long>();
            // The fields logged are those the contest has this station send,
            // the report and serial kept apart where they are all of it.
            if (q.contains("logged"))
                for (const auto& [key, value] : q["logged"].items()) {
                    kinds.insert(key);
                    EXPECT_FALSE(value.get<std::string>().empty()) << q.dump();
                }
        }
        EXPECT_EQ(j["summary"]["verified"], j["qsos"].size());
        const nlohmann::json& summary = j["summary"];
        EXPECT_EQ(summary["points"].get<long long>(), points);
        EXPECT_EQ(summary["contest"], contest->id);
        const Counted counted = CountFromLog(contest->id, j["qsos"], cty);
        if (counted.points >= 0) {
            EXPECT_EQ(summary["points"].get<long long>(), counted.points);
        }
        if (counted.score >= 0) {
            EXPECT_EQ(summary["claimed_score"].get<long long>(), counted.score);
        }
        // Without a rule of its own the score is the points times the sum of
        // the multipliers, each kind no more than the QSOs.
        long long sum = 0;
        for (const auto& [kind, count] : summary["multipliers"].items()) {
            EXPECT_LE(count.get<long long>(), static_cast<long long>(j["qsos"].size())) << kind;
            sum += count.get<long long>();
        }
        if (!contest->score) {
            EXPECT_EQ(summary["claimed_score"].get<long long>(),
                      summary["points"].get<long long>() * sum);
        }
        // The Cabrillo file in the contest's template claims the same score,
        // a QSO line for each QSO.
        std::ifstream cbr(dir.filePath("log.cbr").toStdString());
        std::string line, claimedLine, contestLine;
        std::size_t qsoLines = 0;
        bool soapbox = false;
        while (std::getline(cbr, line)) {
            if (line.rfind("QSO: ", 0) == 0) ++qsoLines;
            if (line.rfind("CLAIMED-SCORE: ", 0) == 0) claimedLine = line.substr(15);
            if (line.rfind("CONTEST: ", 0) == 0) contestLine = line.substr(9);
            soapbox = soapbox || line == "SOAPBOX: simulated QSOs from a training session";
        }
        EXPECT_EQ(qsoLines, j["qsos"].size());
        EXPECT_EQ(claimedLine, std::to_string(summary["claimed_score"].get<long long>()));
        EXPECT_EQ(contestLine, contest->cabrilloName);
        EXPECT_TRUE(soapbox);
        // The ADIF file: a record a QSO, each marked as simulated.
        std::ifstream adi(dir.filePath("log.adi").toStdString());
        const std::string adif((std::istreambuf_iterator<char>(adi)), {});
        std::size_t records = 0, marked = 0;
        for (std::size_t at = adif.find("<EOR>"); at != std::string::npos;
             at = adif.find("<EOR>", at + 1))
            ++records;
        for (std::size_t at = adif.find("<COMMENT:"); at != std::string::npos;
             at = adif.find("<COMMENT:", at + 1))
            if (adif.compare(adif.find('>', at) + 1, 9, "simulated") == 0) ++marked;
        EXPECT_EQ(records, j["qsos"].size());
        EXPECT_EQ(marked, records);
        EXPECT_NE(adif.find("<PROGRAMID:15>voxhive-contest"), std::string::npos);
        if (contest->id == "cqww") {
            EXPECT_EQ(summary["multipliers"]["zones"].get<std::size_t>(),
                      Distinct(j["qsos"], "cq_zone"));
        }
        // A contest whose stations send more than the report and serial logs
        // some field beside them.
        kinds.erase("rst");
        kinds.erase("serial");
        EXPECT_EQ(!kinds.empty(), LogsFields(*contest)) << run.out;
    }
}

TEST(ContestPerfectOperator, AnAdifFileThatCannotBeWrittenIsSaidBeforeAnyWork) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const ToolRun run = RunTool(
        "voxhive-contest", {"--calls", dir.path(), "--mycall", "K1XX", "--seed", "1", "--auto",
                            "--minutes", "1", "--contest", "cqww", "-o", dir.filePath("o.wav"),
                            "--log", dir.filePath("log.json"), "--adif",
                            dir.filePath("none/log.adi"), "--no-progress"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("log.adi"), std::string::npos) << run.err;
    EXPECT_FALSE(QFile::exists(dir.filePath("o.wav")));
    EXPECT_FALSE(QFile::exists(dir.filePath("log.json")));
}

// In a big pileup a few LIDs give a report of their own: he logs it as heard,
// and the check takes the report the station really sent.
TEST(ContestPerfectOperator, LogsTheReportALidGave) {
    if (!QFile::exists("/usr/share/hamradio-files/cty.dat")) GTEST_SKIP() << "no hamradio-files";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString log = dir.filePath("log.json");
    const ToolRun run =
        RunTool("voxhive-contest",
                {"--calls", dir.path(), "--mycall", "K1XX", "--seed", "11", "--auto", "--minutes",
                 "3", "--activity", "9", "--contest", "wpx", "--stations", "scp", "-o",
                 dir.filePath("o.wav"), "--log", log, "--no-progress"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::ifstream in(log.toStdString());
    const nlohmann::json j = nlohmann::json::parse(in);
    int lids = 0;
    for (const nlohmann::json& q : j["qsos"]) {
        EXPECT_EQ(q["verdict"], "ok") << q.dump();
        const std::string rst = q["received"]["rst"].get<std::string>();
        EXPECT_EQ(q["rst"], rst) << q.dump();
        lids += rst != "59";
    }
    EXPECT_GE(lids, 1) << "no LID gave a report of its own";
    EXPECT_LE(lids * 4, static_cast<int>(j["qsos"].size())) << "most give 59";
}
