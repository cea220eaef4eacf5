// SPDX-License-Identifier: GPL-3.0-or-later
// The history file: records read back, damaged lines are skipped and kept,
// and a failed write leaves the old file as it was.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "support/WaveFiles.h"
#include "training/CCopyHistory.h"
#include "training/CCopyScorer.h"
#include "training/ScoreInput.h"

namespace {

CopyHistoryRecord Record(int correct, double seconds) {
    CopyHistoryRecord r;
    r.date = "2026-12-22T05:40:00";
    r.stations = 4;
    r.ssb = 1;
    r.qsb = 1;
    r.drift = 1;
    r.loop = 1;
    r.log = 0;
    r.seconds = seconds;
    const CopyResult result =
        CCopyScorer::Score({"K1ABC", "W2XYZ", "DL1ABC"}, {"K1ABC", "W2XYZ", "DL1ABD"});
    r.summary = result.summary;
    r.summary.correct = correct;
    r.confusions = result.confusions;
    return r;
}

std::string Text(const std::string& path) {
    std::string text;
    ReadTextFile(path, text);
    return text;
}

TEST(CopyHistory, RecordsAppendAndReadBack) {
    CTempFolder folder;
    // The data folder is made on the first write.
    CCopyHistory history(folder.File("voxhive/copy-history.jsonl"));
    std::vector<CopyHistoryRecord> records;
    std::vector<std::string> warnings;
    EXPECT_TRUE(history.Load(records, warnings));
    EXPECT_TRUE(records.empty());

    std::string error;
    ASSERT_TRUE(history.Append(Record(2, 90), error)) << error;
    ASSERT_TRUE(history.Append(Record(3, 0), error)) << error;
    ASSERT_TRUE(history.Load(records, warnings));
    EXPECT_TRUE(warnings.empty());
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(CCopyHistory::RecordLine(records[0]), CCopyHistory::RecordLine(Record(2, 90)));
    EXPECT_EQ(records[0].stations, 4);
    EXPECT_EQ(records[0].log, 0);
    EXPECT_DOUBLE_EQ(records[0].summary.accuracy, 2.0 / 3.0);
    ASSERT_EQ(records[0].confusions.size(), 1u);
    EXPECT_EQ(records[0].confusions[0].played, "C");
    EXPECT_DOUBLE_EQ(records[0].CorrectPerMinute(), 2 * 60.0 / 90);
    EXPECT_EQ(records[1].CorrectPerMinute(), 0.0);
    // Nothing is left beside the file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.File("voxhive")),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(CopyHistory, DamagedLinesAreSkippedWithAWarningAndKept) {
    CTempFolder folder;
    const std::string path = folder.File("copy-history.jsonl");
    const std::string good = CCopyHistory::RecordLine(Record(2, 60));
    std::string wrongType = good;
    wrongType.replace(wrongType.find("\"stations\":4"), 12, "\"stations\":\"4\"");
    {
        std::ofstream out(path, std::ios::binary);
        out << good << "\n"
            << "not json at all\n"
            << "\n"
            << R"({"date":"x"})"
            << "\n"
            << wrongType << "\n"
            << good << "\n"
            << good.substr(0, good.size() / 2);  // cut short, no newline
    }
    CCopyHistory history(path);
    std::vector<CopyHistoryRecord> records;
    std::vector<std::string> warnings;
    ASSERT_TRUE(history.Load(records, warnings));
    EXPECT_EQ(records.size(), 2u);
    ASSERT_EQ(warnings.size(), 4u);
    EXPECT_NE(warnings[0].find(":2:"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[3].find(":7:"), std::string::npos) << warnings[3];

    // Appending keeps every line, the damaged ones too, and does not glue the
    // new record onto the line cut short.
    const std::string before = Text(path);
    std::string error;
    ASSERT_TRUE(history.Append(Record(1, 30), error)) << error;
    const std::string after = Text(path);
    EXPECT_EQ(after.substr(0, before.size()), before);
    EXPECT_EQ(after.substr(before.size()), "\n" + CCopyHistory::RecordLine(Record(1, 30)) + "\n");
    records.clear();
    warnings.clear();
    ASSERT_TRUE(history.Load(records, warnings));
    EXPECT_EQ(records.size(), 3u);
    EXPECT_EQ(warnings.size(), 4u);
}

TEST(CopyHistory, AFailedWriteLeavesTheFileAsItWas) {
    CTempFolder folder;
    // A folder where the file should be cannot be replaced by a file.
    std::filesystem::create_directories(folder.File("history"));
    std::string error;
    EXPECT_FALSE(CCopyHistory(folder.File("history")).Append(Record(1, 1), error));
    EXPECT_NE(error.find("history"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_directory(folder.File("history")));

    std::vector<CopyHistoryRecord> records;
    std::vector<std::string> warnings;
    EXPECT_FALSE(CCopyHistory(folder.File("history")).Load(records, warnings));
    EXPECT_EQ(warnings.size(), 1u);
}

TEST(CopyHistory, DefaultPathFollowsXdgDataHome) {
    const char* oldData = std::getenv("XDG_DATA_HOME");
    const std::string savedData = oldData ? oldData : "";
    const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("XDG_DATA_HOME", "/tmp/data", 1);
    EXPECT_EQ(CCopyHistory::DefaultPath(), "/tmp/data/voxhive/copy-history.jsonl");
    setenv("XDG_DATA_HOME", "relative", 1);
    setenv("HOME", "/home/op", 1);
    EXPECT_EQ(CCopyHistory::DefaultPath(), "/home/op/.local/share/voxhive/copy-history.jsonl");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(CCopyHistory::DefaultPath(), "/home/op/.local/share/voxhive/copy-history.jsonl");
    setenv("HOME", savedHome.c_str(), 1);
    if (oldData) {
        setenv("XDG_DATA_HOME", savedData.c_str(), 1);
    }
}

}  // namespace
