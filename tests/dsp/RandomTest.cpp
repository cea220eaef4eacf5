#include "dsp/Random.h"

#include <gtest/gtest.h>

TEST(Random, SeedOneGivesTheKnownSequence) {
    SeedRandom(1);
    EXPECT_EQ(RandomDraw(), 41);
    EXPECT_EQ(RandomDraw(), 18467);
    EXPECT_EQ(RandomDraw(), 6334);
    EXPECT_EQ(RandomDraw(), 26500);
}

TEST(Random, InRangeMapping) {
    struct Case {
        int r, lo, hi, expected;
    } cases[] = {
        {0, 0, -1, 0},       {32766, 0, -1, 0},  {32767, 0, -1, -1}, {32767, 0, 63, 63},
        {32766, 0, 63, 62},  {0, -15, 15, -15},  {1092, -15, 15, -15}, {1093, -15, 15, -14},
        {32767, -15, 15, 15}, {32766, -15, 15, 14}, {16384, 0, 220500, 110253},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RandomInRangeFrom(c.r, c.lo, c.hi), c.expected) << c.r << " " << c.lo << " " << c.hi;
    }
}
