// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <numeric>

#include "review/COutputKeeper.h"

TEST(OutputKeeper, KeepsTheLastSamplesAndGivesSilenceForTheRest) {
    // Two chunks' worth: the third chunk of the run reuses the first.
    COutputKeeper keeper(2 * COutputKeeper::kChunkSamples);
    EXPECT_EQ(keeper.Capacity(), 2u * COutputKeeper::kChunkSamples);
    std::vector<std::int16_t> block(1000);
    std::int16_t next = 0;
    const std::uint64_t total = 3 * COutputKeeper::kChunkSamples + 500;
    while (keeper.Total() < total) {
        for (auto& v : block) v = next++;
        keeper.Append(block.data(), static_cast<int>(block.size()));
    }
    EXPECT_EQ(keeper.FirstKept(), keeper.Total() - keeper.Capacity());
    std::vector<std::int16_t> out;
    // Straddling the oldest kept sample: silence before it, the samples after.
    const std::uint64_t from = keeper.FirstKept() - 10;
    EXPECT_EQ(keeper.Copy(from, 30, out), 20u);
    ASSERT_EQ(out.size(), 30u);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(out[i], 0);
    for (int i = 10; i < 30; ++i) EXPECT_EQ(out[i], static_cast<std::int16_t>(from + i));
    // Past the end: what there is, then silence.
    EXPECT_EQ(keeper.Copy(keeper.Total() - 5, 10, out), 5u);
    EXPECT_EQ(out[4], static_cast<std::int16_t>(keeper.Total() - 1));
    EXPECT_EQ(out[5], 0);
    keeper.Start();
    EXPECT_EQ(keeper.Total(), 0u);
    EXPECT_EQ(keeper.Copy(0, 4, out), 0u);
}

TEST(OutputKeeper, HoldsHalfAnHourByDefault) {
    COutputKeeper keeper;
    EXPECT_GE(keeper.Capacity(), 30u * 60 * 11025);
    EXPECT_LT(keeper.Capacity() * 2, 41u * 1000 * 1000);
}
