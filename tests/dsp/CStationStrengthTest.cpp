// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "dsp/CStationStrength.h"
#include "support/AllocationCounter.h"

namespace {

// Checks a random level in dB, drawn from a seed and a stream number, that scales a whole call.
// Draw picks a level between minus the span and 0, and Apply multiplies the samples in place by
// the matching Gain.
TEST(CStationStrength, LevelsSpreadEvenlyOverTheSpanBelowThePileupsOwn) {
    for (double span : {6.0, 20.0, 40.0}) {
        SCOPED_TRACE("span " + std::to_string(span));
        CStationStrength strength(7, 3, span);
        std::vector<double> db;
        for (int i = 0; i < 4000; ++i) db.push_back(strength.Draw());
        // Sorted, the draws give their quantiles by index: for a span of 20, db[1000] of 4000 must
        // lie within 1 dB of -15.
        std::sort(db.begin(), db.end());
        EXPECT_GE(db.front(), -span);
        EXPECT_LE(db.back(), 0.0);
        // Evenly in dB: each quarter of the span holds a quarter of the draws.
        for (int q = 1; q < 4; ++q) EXPECT_NEAR(db[q * 1000], -span + q * span / 4, 0.05 * span);
    }
}

TEST(CStationStrength, ScalesACallByItsLevelWithoutAllocating) {
    CStationStrength strength(1, 1, 20);
    // Sets the level that Apply and Gain both use below, so it has to come first.
    strength.Draw();
    std::vector<std::int16_t> call = {32767, -32768, 1000, -1000, 1, 0};
    const std::vector<std::int16_t> original = call;
    const std::uint64_t before = AllocationsOnThisThread();
    strength.Apply(call.data(), static_cast<int>(call.size()));
    EXPECT_EQ(AllocationsOnThisThread(), before);
    for (size_t i = 0; i < call.size(); ++i)
        EXPECT_EQ(call[i], static_cast<std::int16_t>(original[i] * strength.Gain())) << i;
    // The same seed and stream draw the same levels; another stream others.
    CStationStrength a(9, 1, 20), b(9, 1, 20), c(9, 2, 20);
    const double first = a.Draw();
    EXPECT_EQ(first, b.Draw());
    EXPECT_NE(first, c.Draw());
}

}  // namespace
