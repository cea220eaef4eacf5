// SPDX-License-Identifier: GPL-3.0-or-later
// The history file: records read back, damaged lines are skipped and kept,
// appends from several processes lose nothing, links and modes survive, and a
// failed write leaves the old file as it was.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QProcess>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <filesystem>
#include <fstream>

#include "support/WaveFiles.h"
#include "training/CCopyHistory.h"
#include "training/CCopyScorer.h"
#include "platform/UserFile.h"
#include "training/ScoreInput.h"

namespace {
// The whole file, as the history reads it.
bool ReadAll(const std::string& path, std::string& text) {
    // The reason for a failure is dropped here. Callers learn only whether the read succeeded.
    std::string error;
    return ReadUserFile(path, UserFileKind::History, text, error) == UserFileStatus::Read;
}
}  // namespace

namespace {

// Builds a record from a real score, so it carries one confusion, C played and D copied, and an
// accuracy of 2/3. The count of correct calls is then overwritten with the argument while the
// accuracy stays, which lets tests use the count as a tag that tells records apart.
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

// For files that the test knows to exist, as the result of ReadAll is not passed on.
std::string Text(const std::string& path) {
    std::string text;
    ReadAll(path, text);
    return text;
}

TEST(CopyHistory, RecordsAppendAndReadBack) {
    CTempFolder folder;
    // The data folder is made on the first write.
    CCopyHistory history(folder.File("voxhive/copy-history.jsonl"));
    std::vector<CopyHistoryRecord> records;
    std::vector<std::string> warnings;
    // A history not written yet is no error: Load succeeds with no records. A path that cannot be
    // read is another matter, and the failed write test below covers it.
    EXPECT_TRUE(history.Load(records, warnings));
    EXPECT_TRUE(records.empty());

    std::string error;
    ASSERT_TRUE(history.Append(Record(2, 90), error)) << error;
    ASSERT_TRUE(history.Append(Record(3, 0), error)) << error;
    ASSERT_TRUE(history.Load(records, warnings));
    EXPECT_TRUE(warnings.empty());
    ASSERT_EQ(records.size(), 2u);
    // Comparing the written lines covers every field that a line holds, without naming each one
    // here.
    EXPECT_EQ(CCopyHistory::RecordLine(records[0]), CCopyHistory::RecordLine(Record(2, 90)));
    EXPECT_EQ(records[0].stations, 4);
    EXPECT_EQ(records[0].log, 0);
    EXPECT_DOUBLE_EQ(records[0].summary.accuracy, 2.0 / 3.0);
    ASSERT_EQ(records[0].confusions.size(), 1u);
    EXPECT_EQ(records[0].confusions[0].played, "C");
    // Two correct calls in 90 seconds make 2 * 60 / 90, about 1.33 a minute.
    EXPECT_DOUBLE_EQ(records[0].CorrectPerMinute(), 2 * 60.0 / 90);
    // This record has zero seconds. The rate is then defined as 0 rather than the result of a
    // division by zero.
    EXPECT_EQ(records[1].CorrectPerMinute(), 0.0);
    // Nothing is left beside the file but its lock file.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.File("voxhive")))
        names.push_back(entry.path().filename().string());
    // A directory is listed in no fixed order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"copy-history.jsonl", "copy-history.jsonl.lock"}));
}

TEST(CopyHistory, DamagedLinesAreSkippedWithAWarningAndKept) {
    CTempFolder folder;
    const std::string path = folder.File("copy-history.jsonl");
    const std::string good = CCopyHistory::RecordLine(Record(2, 60));
    std::string wrongType = good;
    // Replaces the 12 characters of the key, the colon and the digit, turning the number into a
    // string. It relies on RecordLine writing no space after the colon; if the text were not
    // found, replace would throw.
    wrongType.replace(wrongType.find("\"stations\":4"), 12, "\"stations\":\"4\"");
    {
        // The inner block closes the stream, so the whole text is on disk before Load reads it.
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
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0],
              path + ": 4 damaged lines skipped and kept as they are (lines 2, 4, 5, 7)");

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
    // The damaged lines are still in the file, so loading it again warns again, still in one
    // message.
    EXPECT_EQ(warnings.size(), 1u);
}

TEST(CopyHistory, ManyDamagedLinesMakeOneWarningNamingTheFirstFew) {
    CTempFolder folder;
    const std::string path = folder.File("copy-history.jsonl");
    {
        std::ofstream out(path, std::ios::binary);
        out << CCopyHistory::RecordLine(Record(2, 60)) << "\n";
        // Deep nesting, a NUL, bytes that are not UTF-8, a number too large.
        out << std::string(100000, '[') << "\n"
            << std::string("{\"date\":\"a\0b\"}", 13) << "\n"
            << "{\"date\":\"\xff\xfe\"}\n"
            << "1e999999\n";
        for (int i = 0; i < 20000; ++i) out << "{\n";
    }
    std::vector<CopyHistoryRecord> records;
    std::vector<std::string> warnings;
    ASSERT_TRUE(CCopyHistory(path).Load(records, warnings));
    EXPECT_EQ(records.size(), 1u);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0],
              path + ": 20004 damaged lines skipped and kept as they are (lines 2, 3, 4, 5, 6, ...)");
}

TEST(CopyHistory, AFileWrittenByVersion104ReadsBackLineForLine) {
    const std::string path = VOXHIVE_SOURCE_DIR "/tests/training/data/copy-history-1.0.4.jsonl";
    std::vector<CopyHistoryRecord> records;
    std::vector<std::string> warnings;
    ASSERT_TRUE(CCopyHistory(path).Load(records, warnings));
    ASSERT_EQ(records.size(), 4u);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("1 damaged line skipped and kept as it is (line 3)"),
              std::string::npos)
        << warnings[0];
    EXPECT_EQ(records[1].date, "2026-12-21T07:45:00+01:00");
    EXPECT_EQ(records[1].stations, 10);
    EXPECT_EQ(records[1].noise, 1);
    EXPECT_EQ(records[1].seconds, 300.0);
    EXPECT_DOUBLE_EQ(records[3].summary.accuracy, 2.0 / 7.0);
    // A value with this many decimals shows that seconds are neither rounded nor shortened on the
    // way through the file.
    EXPECT_EQ(records[3].seconds, 61.123456789);
    ASSERT_EQ(records[1].confusions.size(), 3u);
    // A dash on the played side stands for an extra character: a D was written where nothing was
    // played.
    EXPECT_EQ(records[1].confusions[0].played, "-");
    EXPECT_EQ(records[1].confusions[0].copied, "D");
    // Written again, every record gives its line back byte for byte.
    std::string text;
    ASSERT_TRUE(ReadAll(path, text));
    std::vector<std::string> good;
    for (const std::string& line : SplitLines(text)) {
        if (line.find("\"qsb\":\n") == std::string::npos && line.back() == '}')
            good.push_back(line);
    }
    // Must hold before the loop, which uses one index for both lists.
    ASSERT_EQ(good.size(), records.size());
    for (size_t i = 0; i < records.size(); ++i)
        EXPECT_EQ(CCopyHistory::RecordLine(records[i]), good[i]);
}

// Run as a child process by the test below: appends what the environment says.
TEST(CopyHistory, AppendingChild) {
    // Only the parent test sets this variable. In an ordinary run of the whole program it is
    // absent and the test skips itself.
    const char* path = std::getenv("VOXHIVE_APPEND_PATH");
    if (!path) GTEST_SKIP() << "only as a child of ConcurrentAppendsFromSeveralProcessesLoseNothing";
    // The parent has to set all three variables together, because atoi needs a real string and
    // these two are not checked for null.
    const int count = std::atoi(std::getenv("VOXHIVE_APPEND_COUNT"));
    const int who = std::atoi(std::getenv("VOXHIVE_APPEND_WHO"));
    for (int i = 0; i < count; ++i) {
        // The running number goes into the correct count and the sender into stations. The parent
        // sorts the records out by these two fields.
        CopyHistoryRecord r = Record(i, 60);
        r.stations = who;
        std::string error;
        // A new history object for each append, so nothing kept in memory carries over from one
        // write to the next.
        ASSERT_TRUE(CCopyHistory(path).Append(r, error)) << error;
    }
}

TEST(CopyHistory, ConcurrentAppendsFromSeveralProcessesLoseNothing) {
    CTempFolder folder;
    const std::string path = folder.File("copy-history.jsonl");
    // Four writers with 60 records each must leave 240 lines.
    constexpr int kProcesses = 4, kEach = 60;
    std::vector<std::unique_ptr<QProcess>> children;
    for (int who = 0; who < kProcesses; ++who) {
        auto child = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("VOXHIVE_APPEND_PATH", QString::fromStdString(path));
        env.insert("VOXHIVE_APPEND_COUNT", QString::number(kEach));
        env.insert("VOXHIVE_APPEND_WHO", QString::number(who));
        // The environment has to be set before start, as a running process no longer picks it up.
        child->setProcessEnvironment(env);
        // Starts this same test program again, limited to the one test that appends. Finding its
        // path needs a QCoreApplication to exist.
        child->start(QCoreApplication::applicationFilePath(),
                     {"--gtest_filter=CopyHistory.AppendingChild"});
        children.push_back(std::move(child));
    }
    // Waiting begins only after all children have been started. Waiting inside the first loop
    // would run them one after another, and the appends would never compete.
    for (auto& child : children) {
        ASSERT_TRUE(child->waitForFinished(60000));
        EXPECT_EQ(child->exitCode(), 0) << child->readAllStandardOutput().toStdString();
    }
    std::vector<CopyHistoryRecord> records;
    std::vector<std::string> warnings;
    ASSERT_TRUE(CCopyHistory(path).Load(records, warnings));
    EXPECT_TRUE(warnings.empty());
    // If two writers read the same old content and each wrote it back with its own line, one line
    // would vanish and the count would fall short.
    ASSERT_EQ(records.size(), static_cast<size_t>(kProcesses * kEach));
    // Each process's records all there, in its own order.
    std::vector<int> next(kProcesses, 0);
    for (const CopyHistoryRecord& r : records) {
        // Both bounds must hold before the value is used as an index into next.
        ASSERT_GE(r.stations, 0);
        ASSERT_LT(r.stations, kProcesses);
        // Each child counts from 0, so its records must come as 0, 1, 2 and so on. How the
        // children's lines interleave does not matter.
        EXPECT_EQ(r.summary.correct, next[static_cast<size_t>(r.stations)]++);
    }
}

TEST(CopyHistory, AppendWritesThroughALinkAndKeepsTheFileMode) {
    CTempFolder folder;
    std::filesystem::create_directories(folder.File("real"));
    const std::string target = folder.File("real/history.jsonl");
    const std::string link = folder.File("copy-history.jsonl");
    std::string error;
    ASSERT_TRUE(CCopyHistory(target).Append(Record(1, 10), error)) << error;
    // A relative link, and a link to that link.
    std::filesystem::create_symlink("real/history.jsonl", link);
    // Relative targets are resolved from the folder the link stands in, so again.jsonl leads to
    // copy-history.jsonl and from there to real/history.jsonl.
    std::filesystem::create_symlink("copy-history.jsonl", folder.File("again.jsonl"));
    // Mode 0444 gives not even the owner the right to write, yet the append must succeed and leave
    // that mode in place.
    for (const mode_t mode : {0444, 0600, 0640}) {
        ASSERT_EQ(chmod(target.c_str(), mode), 0);
        ASSERT_TRUE(CCopyHistory(folder.File("again.jsonl")).Append(Record(2, 10), error)) << error;
        EXPECT_TRUE(std::filesystem::is_symlink(link));
        EXPECT_TRUE(std::filesystem::is_symlink(folder.File("again.jsonl")));
        struct stat info {};
        ASSERT_EQ(stat(target.c_str(), &info), 0);
        // The mask removes the file type bits and leaves the permission bits to compare.
        EXPECT_EQ(info.st_mode & 07777, mode);
    }
    std::vector<CopyHistoryRecord> records;
    std::vector<std::string> warnings;
    ASSERT_TRUE(CCopyHistory(link).Load(records, warnings));
    // One record from the direct append and one for each of the three modes, all in the same
    // target file.
    EXPECT_EQ(records.size(), 4u);
    // A link to a file not made yet makes the file, not a plain file in its place.
    std::filesystem::create_symlink("real/later.jsonl", folder.File("later.jsonl"));
    ASSERT_TRUE(CCopyHistory(folder.File("later.jsonl")).Append(Record(3, 10), error)) << error;
    EXPECT_TRUE(std::filesystem::is_symlink(folder.File("later.jsonl")));
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.File("real/later.jsonl")));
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
    // Unlike a missing file, a folder in its place makes Load fail, with one warning.
    EXPECT_FALSE(CCopyHistory(folder.File("history")).Load(records, warnings));
    EXPECT_EQ(warnings.size(), 1u);
}

TEST(CopyHistory, DefaultPathFollowsXdgDataHome) {
    const char* oldData = std::getenv("XDG_DATA_HOME");
    // Copied into strings at once, because later setenv calls may invalidate the pointers that
    // getenv returned. After this oldData is only tested for null.
    const std::string savedData = oldData ? oldData : "";
    const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("XDG_DATA_HOME", "/tmp/data", 1);
    EXPECT_EQ(CCopyHistory::DefaultPath(), "/tmp/data/voxhive/copy-history.jsonl");
    // A relative value is ignored, as the XDG base directory rules ask, and the path falls back to
    // the one under HOME.
    setenv("XDG_DATA_HOME", "relative", 1);
    setenv("HOME", "/home/op", 1);
    EXPECT_EQ(CCopyHistory::DefaultPath(), "/home/op/.local/share/voxhive/copy-history.jsonl");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(CCopyHistory::DefaultPath(), "/home/op/.local/share/voxhive/copy-history.jsonl");
    setenv("HOME", savedHome.c_str(), 1);
    // Puts the variable back for tests that run later in this process. If it was unset at the
    // start, the unsetenv above has already restored that. The checks use EXPECT, so a failure
    // does not skip this step.
    if (oldData) {
        setenv("XDG_DATA_HOME", savedData.c_str(), 1);
    }
}

}  // namespace
