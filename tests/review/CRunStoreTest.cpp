// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "review/CRunStore.h"
#include "review/ReviewFiles.h"

namespace {

// Checks a store that keeps runs as folders under a directory it is given, with each test working
// in a temporary one of its own. Files() makes what a run is kept with: a mix whose size the
// caller picks, so the size limit can be driven, and a run.txt summary built from a RunInfo. The
// tests hand these to Keep with a time stamp, get the new folder back in path, then look at
// List(), newest first, or at the disk itself.
std::vector<RunFile> Files(const std::string& date, size_t mixBytes) {
    RunInfo info;
    info.date = date;
    info.seconds = 61.5;
    info.stations = 4;
    info.played = 12;
    return {{"mix.wav", std::string(mixBytes, 'x')}, {"run.txt", RunInfoText(info)}};
}

TEST(CRunStoreTest, KeepsTheLastTenNewestFirst) {
    QTemporaryDir dir;
    CRunStore store(dir.filePath("runs").toStdString());
    std::string first;
    for (int i = 0; i < 12; ++i) {
        const std::string stamp = "20261225-1940" + std::to_string(10 + i);
        std::string path, error;
        ASSERT_TRUE(
            store.Keep(stamp, Files("2026-12-25T19:40:" + std::to_string(10 + i), 10), path, error))
            << error;
        if (i == 0) first = path;
    }
    const std::vector<KeptRun> kept = store.List();
    ASSERT_EQ(kept.size(), CRunStore::kMaxRuns);
    // Twelve runs with room for ten: those of seconds 10 and 11 go, leaving 21 at the front and 12
    // at the back.
    EXPECT_EQ(kept.front().info.date, "2026-12-25T19:40:21");
    EXPECT_EQ(kept.back().info.date, "2026-12-25T19:40:12");
    EXPECT_FALSE(std::filesystem::exists(first));
    EXPECT_EQ(kept.front().info.stations, 4);
    EXPECT_DOUBLE_EQ(kept.front().info.seconds, 61.5);
}

TEST(CRunStoreTest, OldestGoWhenTheyHoldTooMuchButNeverTheNewOne) {
    QTemporaryDir dir;
    // Ten runs may stay by count, so here the 2500 bytes decide. Two mixes of 1000 bytes with
    // their summaries fit; a third brings the mixes alone to 3000.
    CRunStore store(dir.filePath("runs").toStdString(), 10, 2500);
    std::string path, error;
    for (const char* stamp : {"20261225-100000", "20261225-110000", "20261225-120000"})
        ASSERT_TRUE(store.Keep(stamp, Files(stamp, 1000), path, error)) << error;
    std::vector<KeptRun> kept = store.List();
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].folder, path);
    // One run larger than the whole allowance stays: it is the last run.
    ASSERT_TRUE(store.Keep("20261225-130000", Files("big", 5000), path, error)) << error;
    // 5000 bytes are over the limit even with both older runs gone, so pruning has to stop at the
    // run just kept instead of emptying the store.
    kept = store.List();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].folder, path);
}

TEST(CRunStoreTest, TwoRunsInOneSecondAndAFolderWithoutItsSummary) {
    QTemporaryDir dir;
    CRunStore store(dir.filePath("runs").toStdString());
    std::string a, b, error;
    ASSERT_TRUE(store.Keep("20261225-194000", Files("x", 1), a, error));
    ASSERT_TRUE(store.Keep("20261225-194000", Files("x", 1), b, error));
    EXPECT_NE(a, b);
    // The name fits the store's pattern but there is no run.txt, so the date has to come from the
    // name: 20261224-080910 reads as 2026-12-24T08:09:10.
    std::filesystem::create_directories(
        dir.filePath("runs/voxhive-run-20261224-080910").toStdString());
    std::filesystem::create_directories(dir.filePath("runs/other").toStdString());
    const std::vector<KeptRun> kept = store.List();
    // The two kept runs and the one without a summary; the folder called other is not listed. Of
    // the two with the same stamp, the one kept later comes first.
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[0].folder, b);
    EXPECT_EQ(kept[2].info.date, "2026-12-24T08:09:10");
}

// Only the store's own folders are removed: a folder of the user's named like
// a run, or a link named so, stays with all it holds.
TEST(CRunStoreTest, PruningNeverTouchesAFolderThatIsNotOurs) {
    QTemporaryDir dir;
    const std::string runs = dir.filePath("runs").toStdString();
    const std::string user = dir.filePath("mine").toStdString();
    // After the shared prefix, 0 sorts before the 2 of a real stamp, so pruning by prefix and name
    // order would take this folder and the link below first.
    std::filesystem::create_directories(runs + "/voxhive-run-0-notes");
    std::ofstream(runs + "/voxhive-run-0-notes/notes.txt") << "keep me\n";
    std::filesystem::create_directories(user);
    std::ofstream(user + "/a.txt") << "mine\n";
    // The link's target lies outside the store: deleting through it would take the user's a.txt.
    std::filesystem::create_directory_symlink(user, runs + "/voxhive-run-00-link");
    CRunStore store(runs, 2, 1u << 30);
    std::string path, error;
    for (const char* stamp : {"20261225-100000", "20261225-110000", "20261225-120000"})
        ASSERT_TRUE(store.Keep(stamp, Files(stamp, 10), path, error)) << error;
    EXPECT_TRUE(std::filesystem::exists(runs + "/voxhive-run-0-notes/notes.txt"));
    EXPECT_TRUE(std::filesystem::exists(user + "/a.txt"));
    EXPECT_TRUE(std::filesystem::is_symlink(runs + "/voxhive-run-00-link"));
    EXPECT_FALSE(std::filesystem::exists(runs + "/voxhive-run-20261225-100000"));
    EXPECT_TRUE(std::filesystem::exists(runs + "/voxhive-run-20261225-110000"));
    EXPECT_TRUE(std::filesystem::exists(runs + "/voxhive-run-20261225-120000"));
}

TEST(CRunStoreTest, RunInfoReadsBackAndRefusesWhatIsNot) {
    RunInfo info;
    info.date = "2026-12-25T19:40:00";
    info.seconds = 12.3;
    info.stations = 7;
    info.played = 26;
    info.cutOff = 2;
    info.copied = true;
    info.accuracy = 0.6667;
    info.mixFrom = 123456;
    RunInfo back;
    ASSERT_TRUE(ParseRunInfo(RunInfoText(info), back));
    EXPECT_EQ(back.date, info.date);
    EXPECT_EQ(back.stations, 7);
    EXPECT_EQ(back.played, 26);
    EXPECT_EQ(back.cutOff, 2);
    EXPECT_TRUE(back.copied);
    EXPECT_NEAR(back.accuracy, 0.6667, 1e-9);
    EXPECT_EQ(back.mixFrom, 123456u);
    for (const char* bad : {"", "stations 4\n", "date 2026\nstations four\n"})
        EXPECT_FALSE(ParseRunInfo(bad, back)) << bad;
}

}  // namespace
