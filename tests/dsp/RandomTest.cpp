// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "dsp/Random.h"

// The expected numbers are those the Windows C runtime's rand gives after srand(1). Each draw
// advances the generator, so the checks depend on their order.
TEST(Random, SeedOneGivesTheKnownSequence) {
    SeedRandom(1);
    EXPECT_EQ(RandomDraw(), 41);
    EXPECT_EQ(RandomDraw(), 18467);
    EXPECT_EQ(RandomDraw(), 6334);
    EXPECT_EQ(RandomDraw(), 26500);
}

// The table fits truncating r * (hi - lo) / 32767 toward zero and only then adding lo: 1092 * 30 /
// 32767 is 0.9998, giving -15, while 1093 gives 1.0007 and so -14.
TEST(Random, InRangeMapping) {
    struct Case {
        int r, lo, hi, expected;
    } cases[] = {
        {0, 0, -1, 0},        {32766, 0, -1, 0},          {32767, 0, -1, -1},
        {32767, 0, 63, 63},   {32766, 0, 63, 62},         {0, -15, 15, -15},
        {1092, -15, 15, -15}, {1093, -15, 15, -14},       {32767, -15, 15, 15},
        {32766, -15, 15, 14}, {16384, 0, 220500, 110253},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RandomInRangeFrom(c.r, c.lo, c.hi), c.expected)
            << c.r << " " << c.lo << " " << c.hi;
    }
}

TEST(Random, InRangeOverEveryGeneratorOutput) {
    int tally[101] = {};
    int belowLo = 0;
    int twenty = 0;
    int lastMinusFifteen = -1, firstAboveMinusFifteen = -1, firstFifteen = -1;
    for (int r = 0; r <= 32767; ++r) {
        ++tally[RandomInRangeFrom(r, 0, 100)];
        if (RandomInRangeFrom(r, 1, 20) == 20) ++twenty;
        const int v = RandomInRangeFrom(r, -15, 15);
        if (v < -15) ++belowLo;
        if (v == -15) lastMinusFifteen = r;
        if (v > -15 && firstAboveMinusFifteen < 0) firstAboveMinusFifteen = r;
        if (v == 15 && firstFifteen < 0) firstFifteen = r;
    }
    // Only r = 32767 reaches hi, so the other 32767 outputs are shared among 100 values, 327.67
    // each.
    for (int v = 0; v < 100; ++v) {
        EXPECT_GE(tally[v], 327) << v;
        EXPECT_LE(tally[v], 328) << v;
    }
    EXPECT_EQ(tally[100], 1);
    EXPECT_EQ(twenty, 1);
    EXPECT_EQ(belowLo, 0);
    // With nothing below -15, these two bounds prove that outputs 0 to 1092, and no others, map to
    // -15.
    EXPECT_EQ(lastMinusFifteen, 1092);
    EXPECT_EQ(firstAboveMinusFifteen, 1093);
    EXPECT_EQ(firstFifteen, 32767);
}
