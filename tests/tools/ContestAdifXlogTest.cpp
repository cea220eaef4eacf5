// SPDX-License-Identifier: GPL-3.0-or-later
// The ADIF file of a perfect operator's session in each contest, read back by
// Debian's xlog (its Import, driven under a private X server) and saved in
// its own format: every QSO there, with what xlog keeps of it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <ctime>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>

#include "rules/ContestRegistry.h"
#include "support/LoggedFields.h"
#include "support/ToolRun.h"

namespace {

constexpr std::time_t kStart = 1800000000;  // 2027-01-15 08:00:00 UTC

// An xlog log: a header line naming the columns, each name at the start of
// its column, then one QSO a line in those columns.
std::vector<std::map<std::string, std::string>> ReadXlog(const std::string& path) {
    std::ifstream in(path);
    std::string header;
    std::getline(in, header);
    std::vector<std::pair<std::string, std::size_t>> columns;
    for (std::size_t at = header.find_first_not_of(' '); at != std::string::npos;) {
        const std::size_t end = header.find(' ', at);
        columns.emplace_back(header.substr(at, end - at), at);
        at = header.find_first_not_of(' ', end);
    }
    std::vector<std::map<std::string, std::string>> rows;
    for (std::string line; std::getline(in, line);) {
        std::map<std::string, std::string>& row = rows.emplace_back();
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const std::size_t from = columns[c].second;
            const std::size_t to = c + 1 < columns.size() ? columns[c + 1].second : line.size();
            std::string value = from < line.size() ? line.substr(from, to - from) : "";
            value.erase(value.find_last_not_of(' ') + 1);
            row[columns[c].first] = value;
        }
    }
    return rows;
}

std::string UtcTime(double seconds) {
    const std::time_t when = kStart + static_cast<std::time_t>(seconds);
    std::tm utc{};
    gmtime_r(&when, &utc);
    char text[8];
    std::strftime(text, sizeof text, "%H%M%S", &utc);
    return text;
}

}  // namespace

TEST(ContestAdifXlog, XlogReadsBackEveryQsoOfEachContest) {
    if (!QFile::exists("/usr/share/hamradio-files/cty.dat")) GTEST_SKIP() << "no hamradio-files";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::map<std::string, nlohmann::json> logs;
    QStringList files;
    for (const ContestDefinition* contest : AllContests()) {
        const QString id = QString::fromStdString(contest->id);
        const ToolRun run = RunTool("voxhive-contest", {"--calls",
                                                        dir.path(),
                                                        "--mycall",
                                                        "K1XX",
                                                        "--seed",
                                                        "11",
                                                        "--auto",
                                                        "--minutes",
                                                        "2",
                                                        "--contest",
                                                        id,
                                                        "--stations",
                                                        "scp",
                                                        "--start",
                                                        "2027-01-15T08:00Z",
                                                        "-o",
                                                        dir.filePath("o.wav"),
                                                        "--log",
                                                        dir.filePath(id + ".json"),
                                                        "--adif",
                                                        dir.filePath(id + ".adi"),
                                                        "--no-progress"});
        ASSERT_EQ(run.exitCode, 0) << contest->id << ": " << run.err;
        std::ifstream in(dir.filePath(id + ".json").toStdString());
        logs[contest->id] = nlohmann::json::parse(in);
        ASSERT_GE(logs[contest->id]["qsos"].size(), 3u) << contest->id;
        files << dir.filePath(id + ".adi");
    }
    // All the files in one xlog: it takes seconds to start. Driving another
    // program's windows can miss on a loaded machine (a dialog slow to show):
    // that is tried once more, and only its reading back is the test.
    int exitCode = -1;
    std::string said;
    for (int attempt = 0; attempt < 2 && exitCode != 0 && exitCode != 77; ++attempt) {
        if (attempt > 0) std::cerr << "xlog_import, first attempt:\n" << said << "\n";
        QDir(dir.filePath("home")).removeRecursively();
        QProcess xlog;
        xlog.setProcessChannelMode(QProcess::MergedChannels);
        xlog.start("bash", QStringList{VOXHIVE_SOURCE_DIR "/tests/tools/xlog_import.sh",
                                       dir.filePath("home")} +
                               files);
        ASSERT_TRUE(xlog.waitForFinished(240000));
        said = xlog.readAll().toStdString();
        exitCode = xlog.exitCode();
    }
    if (exitCode == 77) GTEST_SKIP() << said;
    ASSERT_EQ(exitCode, 0) << said;

    for (const auto& [id, log] : logs) {
        SCOPED_TRACE(id);
        const auto rows = ReadXlog(dir.filePath("home/.xlog/").toStdString() + id + ".xlog");
        ASSERT_EQ(rows.size(), log["qsos"].size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const nlohmann::json& q = log["qsos"][i];
            const auto& row = rows[i];
            EXPECT_EQ(row.at("CALL"), q["call"].get<std::string>());
            EXPECT_EQ(row.at("DATE"), "15 Jan 2027");
            EXPECT_EQ(row.at("GMT"), UtcTime(q["time"].get<double>()));
            EXPECT_EQ(row.at("BAND"), "14.250");  // the frequency, in MHz
            EXPECT_EQ(row.at("MODE"), "SSB");
            // The reports where the contest has them, the name in NAQP;
            // xlog has no column for the rest of an exchange.
            EXPECT_EQ(row.at("RST"), FieldOf(q["sent"], "rst"));
            EXPECT_EQ(row.at("MYRST"), FieldOf(q["logged"], "rst"));
            EXPECT_EQ(row.at("NAME"), FieldOf(q["logged"], "name"));
            EXPECT_EQ(row.at("REMARKS"), "simulated QSO (" + id + " training session)");
        }
    }
}
