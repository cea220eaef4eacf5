// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/CCallReadAhead.h"

namespace {

using namespace std::chrono_literals;

// Files by name; "bad*" cannot be read. Counts the reads of each name and
// notes whether any read ran on the thread that takes the calls.
struct FakeFolder {
    std::mutex mutex;
    std::map<std::string, int> reads;
    std::thread::id taker = std::this_thread::get_id();
    bool readByTaker = false;

    static std::vector<std::int16_t> Content(const std::string& name) {
        std::vector<std::int16_t> samples(100 + name.size() * 10);
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<std::int16_t>(name[i % name.size()] * 31 + i);
        return samples;
    }
    CCallReadAhead::Reader Reader() {
        return [this](const std::string& name, std::vector<std::int16_t>& samples) {
            {
                std::lock_guard lock(mutex);
                ++reads[name];
                if (std::this_thread::get_id() == taker) readByTaker = true;
            }
            if (name.rfind("bad", 0) == 0) return false;
            samples = Content(name);
            return true;
        };
    }
};

// Waits until the thread has read `files` files.
void WaitForReads(const CCallReadAhead& ahead, int files) {
    for (int i = 0; i < 2000 && ahead.FilesRead() < files; ++i) std::this_thread::sleep_for(1ms);
}

// Takes the list from the first call to the last, as the turns do.
void TakeRound(CCallReadAhead& ahead, const std::vector<std::string>& list) {
    for (size_t k = 0; k < list.size(); ++k) {
        ahead.Follow(list, static_cast<int>(k) + 1);
        auto call = ahead.Take(list[k]);
        ASSERT_TRUE(call);
        const bool readable = list[k].rfind("bad", 0) != 0;
        EXPECT_EQ(call->ok, readable) << list[k];
        if (readable)
            EXPECT_EQ(call->samples, FakeFolder::Content(list[k])) << list[k];
        else
            EXPECT_TRUE(call->samples.empty());
    }
}

TEST(CCallReadAhead, CallsAreReadOffTheTakersThreadAndASmallFolderOnce) {
    FakeFolder folder;
    const std::vector<std::string> list{"k1abc.wav", "bad1.wav", "dl2xyz.wav", "g3q.wav"};
    CCallReadAhead ahead(folder.Reader());
    ahead.Follow(list, 0);
    WaitForReads(ahead, 4);
    ASSERT_EQ(ahead.FilesRead(), 4);
    // Three rounds in changing orders, as Loop plays them.
    TakeRound(ahead, list);
    TakeRound(ahead, {list[3], list[1], list[0], list[2]});
    TakeRound(ahead, {list[2], list[0], list[3], list[1]});
    EXPECT_FALSE(folder.readByTaker);
    for (const std::string& name : list) EXPECT_EQ(folder.reads[name], 1) << name;
}

TEST(CCallReadAhead, PastTheBudgetCallsAreReadAheadOfTheirTurnAndDroppedOnceTaken) {
    FakeFolder folder;
    std::vector<std::string> list;
    for (int i = 0; i < 40; ++i) list.push_back("c" + std::to_string(i) + ".wav");
    // Room for about two calls, reading at most three ahead.
    CCallReadAhead ahead(folder.Reader(), 3, 250);
    ahead.Follow(list, 0);
    WaitForReads(ahead, 3);
    EXPECT_EQ(ahead.FilesRead(), 3);
    const size_t largest = FakeFolder::Content(list.back()).size();
    for (size_t k = 0; k < list.size(); ++k) {
        // Each call's file has been read before its turn comes.
        WaitForReads(ahead, static_cast<int>(std::min(k + 3, list.size())));
        ahead.Follow(list, static_cast<int>(k) + 1);
        auto call = ahead.Take(list[k]);
        ASSERT_TRUE(call->ok);
        EXPECT_EQ(call->samples, FakeFolder::Content(list[k]));
        // What is kept stays within the budget and the files read ahead.
        EXPECT_LE(ahead.KeptSamples(), 250 + 3 * largest);
    }
    EXPECT_FALSE(folder.readByTaker);
    for (const std::string& name : list) EXPECT_EQ(folder.reads[name], 1) << name;
    // The next round, in the same order, still gives every call as read.
    TakeRound(ahead, list);
}

TEST(CCallReadAhead, AFileNotReadYetIsReadByTheTurn) {
    FakeFolder folder;
    CCallReadAhead ahead(folder.Reader(), 0);
    auto call = ahead.Take("w1aw.wav");
    ASSERT_TRUE(call->ok);
    EXPECT_EQ(call->samples, FakeFolder::Content("w1aw.wav"));
    EXPECT_TRUE(folder.readByTaker);
    EXPECT_FALSE(ahead.Take("bad.wav")->ok);
}

}  // namespace
