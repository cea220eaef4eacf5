// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "dsp/Random.h"
#include "library/CallList.h"
#include "platform/DirList.h"
#include "platform/MessageBox.h"
#include "support/WaveFiles.h"
#include "ui/CTrainerDlg.h"

namespace {

// Gives each test a fresh dialog whose call pattern points at an empty temporary folder, with the
// position at the start and both the loop and the stop flag off. Tests add files first and shuffle
// afterwards, because the shuffle is what lists the folder.
class CallListTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(m_folder.Path().empty());
        m_dlg = std::make_unique<CTrainerDlg>();
        m_dlg->Create();
        const std::string pattern = m_folder.Path() + "/*.wav";
        // The pattern goes into a fixed array of the dialog; snprintf never writes past its size
        // and always ends it with a null.
        std::snprintf(m_dlg->m_szCallPattern, sizeof m_dlg->m_szCallPattern, "%s", pattern.c_str());
        m_dlg->m_nNextCall = 0;
        m_dlg->m_bNoMoreCalls = 0;
        m_dlg->m_bLoop = 0;
    }

    // A failed assertion here returns from this helper only, so the calling test runs on with
    // fewer files, though it is marked as failed.
    void AddFiles(const std::vector<std::string>& names) {
        for (const std::string& name : names)
            ASSERT_TRUE(WriteWaveFile(m_folder.File(name), {1, 2}));
    }

    // The folder in the order the file system lists it: the shuffle starts from it.
    std::vector<std::string> Listed() const { return ListMatchingFiles(m_dlg->m_szCallPattern); }

    // Copies each name before asking for the next, since NextCallFile hands out the same shared
    // buffer each time. Call it only with the loop off: with the loop on and a name in the list,
    // null would not come and this would not end.
    std::vector<std::string> TakeAll() {
        std::vector<std::string> names;
        while (char* name = m_dlg->NextCallFile()) names.push_back(name);
        return names;
    }

    // Members are destroyed in reverse order, so the dialog goes first, while its folder and the
    // message box recorder still exist.
    CMessageBoxRecorder m_boxes;
    CTempFolder m_folder;
    std::unique_ptr<CTrainerDlg> m_dlg;
};

// Generator values after SeedRandom(1): 41 18467 6334 26500 19169 15724 11478
// 29358 26962. Four names, i = r*3/32767 and j = r*2/32767 per step:
//   (41, 18467)    i 0 j 1: [1 0 2 3]
//   (6334, 26500)  i 0 j 1: [0 1 2 3]
//   (19169, 15724) i 1 j 0: [1 0 2 3]
//   (11478, 29358) i 1 j 1: [1 0 2 3]
TEST_F(CallListTest, ShuffleFollowsTheDrawsExactly) {
    AddFiles({"a.wav", "b.wav", "c.wav", "d.wav"});
    // The expected order is written in terms of this listing, because the file system need not
    // return the names alphabetically.
    const std::vector<std::string> listed = Listed();
    ASSERT_EQ(listed.size(), 4u);
    SeedRandom(1);
    ASSERT_EQ(m_dlg->ShuffleCallList(), 1);
    EXPECT_EQ(m_dlg->m_listCalls,
              (std::vector<std::string>{listed[1], listed[0], listed[2], listed[3]}));
    // Exactly two draws per name were made.
    EXPECT_EQ(RandomDraw(), 26962);
}

// The reorder step done literally on an array: take out at i, put back before
// j (-1: at the end), n times.
std::vector<std::string> ReorderedByTheSteps(std::vector<std::string> calls) {
    const int n = static_cast<int>(calls.size());
    for (int step = 0; step < n; ++step) {
        // The draw for i must come before the draw for j, and both are made in each step. Swapping
        // them or skipping one would shift all later draws and give another order.
        const int i = RandomInRange(0, n - 1);
        std::string name = calls[i];
        calls.erase(calls.begin() + i);
        // After the erase n - 1 names are left, so the last one to insert before is at n - 2. With
        // a single name the range is 0 to -1; a j of 0 is then also the end of the empty list.
        const int j = RandomInRange(0, n - 2);
        calls.insert(j < 0 ? calls.end() : calls.begin() + j, name);
    }
    return calls;
}

// A larger folder, first shuffle and the reshuffle of a loop, draw for draw
// the order of the plain steps.
TEST_F(CallListTest, LargeShufflesGiveTheOrderOfThePlainSteps) {
    std::vector<std::string> names;
    for (int k = 0; k < 700; ++k) names.push_back("C" + std::to_string(k) + ".WAV");
    AddFiles(names);
    const std::vector<std::string> listed = Listed();
    ASSERT_EQ(listed.size(), names.size());
    for (std::uint32_t seed : {1u, 987654321u}) {
        SCOPED_TRACE(seed);
        SeedRandom(seed);
        const std::vector<std::string> expected = ReorderedByTheSteps(listed);
        // The draw after the plain steps shows where the generator stands. The shuffle must leave
        // it at the same place, so it has to use the same number of draws as well as give the same
        // order.
        const int after = RandomDraw();
        SeedRandom(seed);
        ASSERT_EQ(m_dlg->ShuffleCallList(), 1);
        EXPECT_EQ(m_dlg->m_listCalls, expected);
        EXPECT_EQ(RandomDraw(), after);
    }
    m_dlg->m_bLoop = 1;
    // A position equal to the list's size means that all names are used up, so with the loop on
    // the next request reshuffles before it hands out a name.
    m_dlg->m_nNextCall = static_cast<int>(names.size());
    SeedRandom(5);
    // The reshuffle starts from the current order of the list and not from the folder's listing,
    // so the expected order is worked out from m_listCalls before the call changes it.
    const std::vector<std::string> expected = ReorderedByTheSteps(m_dlg->m_listCalls);
    SeedRandom(5);
    ASSERT_NE(m_dlg->NextCallFile(), nullptr);
    EXPECT_EQ(m_dlg->m_listCalls, expected);
    EXPECT_EQ(std::string(g_szNextCall), expected[0]);
}

TEST_F(CallListTest, ShuffleOfOneAndOfNone) {
    // An empty folder makes the shuffle report 0 and leaves the list empty. With the loop on, a
    // request must then return null and not keep reshuffling in search of a name.
    EXPECT_EQ(m_dlg->ShuffleCallList(), 0);
    EXPECT_TRUE(m_dlg->m_listCalls.empty());
    m_dlg->m_bLoop = 1;
    EXPECT_EQ(m_dlg->NextCallFile(), nullptr);

    AddFiles({"k1a.wav"});
    // j = RandomInRange(0, -1) is -1 only on the generator's maximum: both ends work.
    for (uint32_t seed : {1u, 12345u}) {
        SeedRandom(seed);
        ASSERT_EQ(m_dlg->ShuffleCallList(), 1);
        EXPECT_EQ(m_dlg->m_listCalls, std::vector<std::string>{"k1a.wav"});
    }
}

TEST_F(CallListTest, WithoutLoopEveryNameGoesOutOnce) {
    AddFiles({"a.wav", "b.wav", "c.wav"});
    ASSERT_EQ(m_dlg->ShuffleCallList(), 1);
    const std::vector<std::string> order = m_dlg->m_listCalls;
    EXPECT_EQ(TakeAll(), order);
    EXPECT_EQ(m_dlg->NextCallFile(), nullptr);
    // Running out leaves the list as it was: only the position has moved, and the request past the
    // end does not reorder anything.
    EXPECT_EQ(m_dlg->m_listCalls, order);
}

// Three names: r*2/32767 for i and r*1/32767 for j.
//   (41, 18467) i 0 j 0: [0 1 2];  (6334, 26500) i 0 j 0: [0 1 2];
//   (19169, 15724) i 1 j 0: [1 0 2]
TEST_F(CallListTest, LoopReshufflesInPlaceAtTheEnd) {
    AddFiles({"a.wav", "b.wav", "c.wav"});
    m_dlg->m_bLoop = 1;
    ASSERT_EQ(m_dlg->ShuffleCallList(), 1);
    const std::vector<std::string> first = m_dlg->m_listCalls;
    // These three requests use up the list without a reshuffle, so the fourth one below is the
    // first to draw random numbers.
    for (const std::string& name : first) {
        char* got = m_dlg->NextCallFile();
        ASSERT_NE(got, nullptr);
        EXPECT_EQ(got, g_szNextCall);
        EXPECT_EQ(std::string(got), name);
    }
    // A file added now is not seen: the folder is not listed again.
    AddFiles({"z.wav"});
    // Seeding just before the fourth request makes its reshuffle follow the draws listed above.
    SeedRandom(1);
    char* got = m_dlg->NextCallFile();
    ASSERT_NE(got, nullptr);
    const std::vector<std::string> expected = {first[1], first[0], first[2]};
    EXPECT_EQ(m_dlg->m_listCalls, expected);
    EXPECT_EQ(std::string(got), expected[0]);
    EXPECT_EQ(m_dlg->m_nNextCall, 1);
    // Three names take six draws, so the next value is the seventh of the sequence. Listing z.wav
    // too would have taken eight.
    EXPECT_EQ(RandomDraw(), 11478);
}

TEST_F(CallListTest, OneNameWithLoopComesEveryTime) {
    AddFiles({"w1aw.wav"});
    ASSERT_EQ(m_dlg->ShuffleCallList(), 1);
    m_dlg->m_bLoop = 1;
    for (int i = 0; i < 5; ++i) {
        char* got = m_dlg->NextCallFile();
        ASSERT_NE(got, nullptr);
        EXPECT_STREQ(got, "w1aw.wav");
    }
    // The fifth request left the position at the end of the one-name list, so without the loop
    // there is nothing more to hand out.
    m_dlg->m_bLoop = 0;
    EXPECT_EQ(m_dlg->NextCallFile(), nullptr);
}

TEST_F(CallListTest, NoMoreCallsStopsEvenWithNamesLeft) {
    AddFiles({"a.wav", "b.wav"});
    m_dlg->m_bLoop = 1;
    ASSERT_EQ(m_dlg->ShuffleCallList(), 1);
    ASSERT_NE(m_dlg->NextCallFile(), nullptr);
    // The stop flag wins over the loop and over the name still left, and the refused request does
    // not move the position.
    m_dlg->m_bNoMoreCalls = 1;
    EXPECT_EQ(m_dlg->NextCallFile(), nullptr);
    EXPECT_EQ(m_dlg->m_nNextCall, 1);
}

TEST_F(CallListTest, WhatTheListingTakes) {
    // With its extension the first name has 127 characters, which fill a 128-byte buffer together
    // with the closing null. The other has 128 and must be left out, not cut short.
    const std::string longest(127 - 4, 'q');
    const std::string tooLong(128 - 4, 'q');
    AddFiles(
        {"a.wav", "B.WAV", "c.Wav", "notes.txt", "d.wave", longest + ".wav", tooLong + ".wav"});
    // A folder whose name matches the pattern must not be taken for a call.
    ASSERT_EQ(mkdir(m_folder.File("x.wav").c_str(), 0700), 0);
    ASSERT_EQ(m_dlg->ShuffleCallList(), 1);
    std::vector<std::string> names = m_dlg->m_listCalls;
    // Listing order and shuffle are both unpredictable here, so the names are sorted before
    // comparing. This sort goes by byte value, which puts B.WAV before a.wav.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"B.WAV", "a.wav", "c.Wav", longest + ".wav"}));

    // The longest name fits the shared buffer whole.
    std::vector<std::string> handedOut = TakeAll();
    std::sort(handedOut.begin(), handedOut.end());
    EXPECT_EQ(handedOut, names);
}

TEST_F(CallListTest, CallNameListIsSortedWithoutRegardToCase) {
    AddFiles({"c.Wav", "b.wav", "A.WAV", "notes.txt"});
    m_dlg->FillCallNameList();
    // Reads the box anew on each call, so the same helper serves before and after the refill.
    auto items = [this] {
        std::vector<std::string> out;
        for (int i = 0; i < m_dlg->m_comboCallName.GetCount(); ++i) {
            out.push_back(m_dlg->m_comboCallName.GetLBText(i));
        }
        return out;
    };
    EXPECT_EQ(items(), (std::vector<std::string>{"A.WAV", "b.wav", "c.Wav"}));
    // After a deletion the list is built again, not added to.
    std::remove(m_folder.File("b.wav").c_str());
    m_dlg->FillCallNameList();
    EXPECT_EQ(items(), (std::vector<std::string>{"A.WAV", "c.Wav"}));
}

TEST(CallFolder, IsTheProgramsFolder) {
    char folder[kMaxPath];
    // Filling the array with x shows that the function ends its text itself; zeros left there
    // beforehand would hide a missing null.
    std::memset(folder, 'x', sizeof folder);
    ASSERT_EQ(GetProgramFolder(folder), 1);
    const std::string expected = std::string(VOXHIVE_BINARY_DIR) + "/bin/";
    struct stat got, want;
    ASSERT_EQ(stat(folder, &got), 0);
    ASSERT_EQ(stat(expected.c_str(), &want), 0);
    // The two paths may be spelled differently, for instance through a symbolic link, so the
    // folders are compared by inode number and not by text.
    EXPECT_EQ(got.st_ino, want.st_ino);
    // The closing slash matters because the pattern is the folder with *.wav put straight behind
    // it.
    EXPECT_EQ(std::string(folder).back(), '/');

    char pattern[kMaxPath];
    ASSERT_EQ(BuildCallPattern(pattern), 1);
    EXPECT_EQ(std::string(pattern), std::string(folder) + "*.wav");
}

}  // namespace
