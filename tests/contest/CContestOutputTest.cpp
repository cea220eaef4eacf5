// SPDX-License-Identifier: GPL-3.0-or-later
// The contest's output loop on the manual clock: the blocks play in the order
// the source made them, a posted task takes effect at the first sample of the
// next block made and is heard no later than the queue's length after it, and
// an empty queue counts as late.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "contest/CContestOutput.h"
#include "platform/CManualWaveOut.h"

namespace {

// Sample i of the session is i (mod 30000), plus 30000 once the marker is set.
class CCountingSource : public CContestSource {
public:
    void Generate(std::int16_t* out, std::size_t count) override {
        while (hold.load()) std::this_thread::yield();
        for (std::size_t i = 0; i < count; ++i, ++next) {
            const int base = static_cast<int>(next % 30000);
            out[i] = static_cast<std::int16_t>(marked ? -1 - base : base);
        }
    }
    std::int64_t next = 0;
    bool marked = false;  // the loop's alone
    std::atomic<bool> hold{false};
};

bool WaitFor(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::yield();
    }
    return true;
}

// Steps one block and waits until the loop has refilled the queue.
void StepAndRefill(CManualWaveOut& clock, int blocks) {
    clock.Step();
    ASSERT_TRUE(WaitFor([&] { return clock.QueuedBlocks() == blocks; }));
}

TEST(CContestOutput, PlaysTheSourceInOrderAndTasksTakeEffectAtTheNextBlock) {
    for (const int blocks : {2, 6, 32}) {
        SCOPED_TRACE(blocks);
        CManualWaveOut clock;
        CCountingSource source;
        CContestOutput output({kShortWaveOutDevice, blocks});
        std::string error;
        ASSERT_TRUE(output.Start(source, error)) << error;
        EXPECT_EQ(clock.QueuedBlocks(), blocks + CContestOutput::kLeadBlocks);
        EXPECT_EQ(output.SamplesMade(), blocks * CContestOutput::kBlockSamples);
        // The lead's silence first; the source is not asked for it.
        clock.Step(CContestOutput::kLeadBlocks);
        EXPECT_EQ(std::count(clock.Played().begin(), clock.Played().end(), 0),
                  CContestOutput::kLeadBlocks * CContestOutput::kBlockSamples);
        EXPECT_EQ(output.SamplesPlayed(), 0);
        clock.ClearPlayed();

        for (int i = 0; i < 10; ++i) StepAndRefill(clock, blocks);
        std::atomic<std::int64_t> at{-1};
        output.Post([&](std::int64_t sample) {
            at = sample;
            source.marked = true;
        });
        ASSERT_TRUE(WaitFor([&] { return at.load() >= 0; }));
        // The task ran between blocks: the next sample made is where it begins.
        EXPECT_EQ(at.load(), source.next);
        EXPECT_EQ(at.load(), output.SamplesMade());
        for (int i = 0; i < blocks + 3; ++i) StepAndRefill(clock, blocks);
        EXPECT_EQ(output.SamplesPlayed(), (13 + blocks) * CContestOutput::kBlockSamples);
        output.Stop();

        const std::vector<std::int16_t>& played = clock.Played();
        ASSERT_EQ(played.size(), static_cast<size_t>(13 + blocks) * CContestOutput::kBlockSamples);
        for (size_t i = 0; i < played.size(); ++i) {
            const bool marked = static_cast<std::int64_t>(i) >= at.load();
            const int want = marked ? -1 - static_cast<int>(i % 30000) : static_cast<int>(i % 30000);
            ASSERT_EQ(played[i], want) << "sample " << i;
        }
        // Heard at most the queue's length after the key: the blocks ahead of it.
        EXPECT_LE(at.load() - 10 * CContestOutput::kBlockSamples,
                  blocks * CContestOutput::kBlockSamples);
        EXPECT_EQ(output.LateBlocks(), 0u);
        EXPECT_FALSE(clock.IsOpen());
    }
}

TEST(CContestOutput, TasksRunInOrderAndAStoppedOutputTakesNone) {
    CManualWaveOut clock;
    CCountingSource source;
    CContestOutput output;
    std::string error;
    ASSERT_TRUE(output.Start(source, error)) << error;
    std::vector<int> ran;
    std::atomic<int> count{0};
    source.hold = true;  // the loop stays inside a block while the tasks pile up
    clock.Step(CContestOutput::kLeadBlocks + 1);
    for (int i = 0; i < 5; ++i)
        output.Post([&, i](std::int64_t) {
            ran.push_back(i);
            ++count;
        });
    source.hold = false;
    ASSERT_TRUE(WaitFor([&] { return count.load() == 5; }));
    output.Stop();
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4}));
    output.Post([&](std::int64_t) { ++count; });
    EXPECT_EQ(count.load(), 5);
    // A second start plays from the source's new beginning, with a fresh count.
    CCountingSource again;
    ASSERT_TRUE(output.Start(again, error)) << error;
    EXPECT_EQ(output.SamplesPlayed(), 0);
    clock.ClearPlayed();
    clock.Step(CContestOutput::kLeadBlocks + 1);
    EXPECT_EQ(clock.Played()[CContestOutput::kLeadBlocks * CContestOutput::kBlockSamples + 1], 1);
    output.Stop();
}

TEST(CContestOutput, AnEmptyQueueIsLateAndAFailedOpenSaysWhy) {
    CManualWaveOut clock;
    CCountingSource source;
    CContestOutput output({kShortWaveOutDevice, 2});
    std::string error;
    ASSERT_TRUE(output.Start(source, error)) << error;
    source.hold = true;  // the loop cannot refill
    clock.Step(CContestOutput::kLeadBlocks + 4);
    EXPECT_GE(output.LateBlocks(), 2u);
    source.hold = false;
    EXPECT_GE(output.Stop(), 2u);
    EXPECT_GE(output.LateBlocks(), 2u);

    clock.FailOpen("no card here");
    EXPECT_FALSE(output.Start(source, error));
    EXPECT_EQ(error, "no card here");
    EXPECT_FALSE(output.Running());
}

}  // namespace
