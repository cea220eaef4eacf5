// SPDX-License-Identifier: GPL-3.0-or-later
// The perfect operator in every contest: each QSO he logs is verified, with
// the fields the contest has the station send.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "contest/SessionRules.h"
#include "rules/ContestRegistry.h"
#include "support/ToolRun.h"

TEST(ContestPerfectOperator, VerifiesEveryQsoItLogsInEachContest) {
    if (!QFile::exists("/usr/share/hamradio-files/cty.dat")) GTEST_SKIP() << "no hamradio-files";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString log = dir.filePath("log.json");
    for (const ContestDefinition* contest : AllContests()) {
        SCOPED_TRACE(contest->id);
        const ToolRun run = RunTool(
            "voxhive-contest",
            {"--calls", dir.path(), "--mycall", "K1XX", "--seed", "11", "--auto", "--minutes", "2",
             "--contest", QString::fromStdString(contest->id), "--stations", "scp", "-o",
             dir.filePath("o.wav"), "--log", log, "--no-progress"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        std::ifstream in(log.toStdString());
        const nlohmann::json j = nlohmann::json::parse(in);
        ASSERT_GE(j["qsos"].size(), 3u) << run.out;
        std::set<std::string> kinds;
        for (const nlohmann::json& q : j["qsos"]) {
            EXPECT_EQ(q["verdict"], "ok") << q.dump();
            EXPECT_EQ(q["call"], q["station"]) << q.dump();
            // The fields logged are those the contest has this station send,
            // the report and serial kept apart where they are all of it.
            if (q.contains("logged"))
                for (const auto& [key, value] : q["logged"].items()) {
                    kinds.insert(key);
                    EXPECT_FALSE(value.get<std::string>().empty()) << q.dump();
                }
        }
        EXPECT_EQ(j["summary"]["verified"], j["qsos"].size());
        // A contest whose stations send more than the report and serial logs
        // some field beside them.
        kinds.erase("rst");
        kinds.erase("serial");
        EXPECT_EQ(!kinds.empty(), LogsFields(*contest)) << run.out;
    }
}
