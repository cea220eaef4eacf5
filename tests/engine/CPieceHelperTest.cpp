// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/CPieceHelper.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

// Each chunk of each job must run exactly once, before Run returns, whoever
// takes it: jobs of every size, back to back, some with chunks slow enough
// for the helper to take a share, and a long gap that puts it to sleep.
struct Count {
    std::vector<std::atomic<int>> runs;
    std::atomic<int> onHelper{0};
    int sleepUs = 0;
    explicit Count(int n) : runs(static_cast<size_t>(n)) {}
};

void CountChunk(void* context, int chunk, int lane) {
    auto& count = *static_cast<Count*>(context);
    if (count.sleepUs > 0) std::this_thread::sleep_for(std::chrono::microseconds(count.sleepUs));
    count.runs[static_cast<size_t>(chunk)].fetch_add(1);
    if (lane == 1) count.onHelper.fetch_add(1);
}

TEST(CPieceHelper, ThreadedEveryChunkRunsOnceBeforeItsJobReturns) {
    CPieceHelper helper;
    for (int job = 0; job < 400; ++job) {
        const int chunks = job % 23;
        Count count(chunks);
        count.sleepUs = job % 50 == 0 ? 200 : 0;
        if (job == 200) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        helper.Run(chunks, &CountChunk, &count);
        for (int c = 0; c < chunks; ++c) ASSERT_EQ(count.runs[static_cast<size_t>(c)].load(), 1)
            << "job " << job << " chunk " << c;
    }
    // A job of slow chunks leaves the helper, however late it is woken, time
    // to take some.
    Count slow(40);
    slow.sleepUs = 2000;
    helper.Run(40, &CountChunk, &slow);
    for (int c = 0; c < 40; ++c) EXPECT_EQ(slow.runs[static_cast<size_t>(c)].load(), 1);
    EXPECT_GT(slow.onHelper.load(), 0);
}

// A helper ended just after a job must end: its destructor's wake-up can
// fall between the helper's last job and its next sleep. Before the mend one
// of a few tens of thousands of such ends hung; a watchdog fails the test
// rather than leave it hanging.
TEST(CPieceHelper, ThreadedEndsRightAfterAJob) {
    std::atomic<bool> finished{false};
    std::thread watchdog([&finished] {
        // A hang guard, not a time: forty thousand threads take over a minute
        // under ThreadSanitizer on two busy cores.
        for (int i = 0; i < 4500 && !finished.load(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (!finished.load()) {
            std::fprintf(stderr, "a piece helper's end hung\n");
            std::abort();
        }
    });
    Count count(2);
    for (int i = 0; i < 40000; ++i) {
        CPieceHelper helper;
        helper.Run(1, &CountChunk, &count);
    }
    finished.store(true);
    watchdog.join();
    EXPECT_EQ(count.runs[0].load(), 40000);
}

}  // namespace
