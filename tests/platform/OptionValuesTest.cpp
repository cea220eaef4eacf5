// SPDX-License-Identifier: GPL-3.0-or-later
// Option values as the tools read them: the whole text, within its range.

#include <gtest/gtest.h>

#include "platform/OptionValues.h"

namespace {

// Feeds tables of texts to ParseLongInRange and ParseDoubleInRange, then checks both what they
// return and what they leave in the output variable. SwitchOption has no output variable, so its
// tests look at the returned number alone. A failing row prints its text, since the loops go on
// after a mismatch.
TEST(OptionValues, WholeNumbersOnlyWithinTheirRange) {
    const struct {
        const char* text;
        bool read;
        long long value;
    } cases[] = {
        {"0", true, 0},
        {"-1500", true, -1500},
        {"4294967295", true, 4294967295LL},
        {"", false, 7},
        {"12x", false, 7},
        {" 12", true, 12},
        {"-1501", false, 7},
        {"4294967296", false, 7},
        {"99999999999999999999", false, 7},  // past long long: not the largest value
        {"1.5", false, 7},
    };
    for (const auto& c : cases) {
        // No accepted row yields 7, so finding 7 afterwards shows that a refused text left the
        // variable untouched.
        long long v = 7;
        EXPECT_EQ(ParseLongInRange(c.text, -1500, 4294967295LL, v), c.read) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
}

TEST(OptionValues, NumbersWithinTheirRangeNeverNanOrInfinite) {
    const struct {
        const char* text;
        bool read;
        double value;
    } cases[] = {
        {"-60", true, -60},  {"12", true, 12},    {"0.5", true, 0.5}, {"1e1", true, 10},
        {"12.01", false, 7}, {"", false, 7},      {"3 dB", false, 7}, {"nan", false, 7},
        {"inf", false, 7},   {"1e999", false, 7}, {"-61", false, 7},
    };
    for (const auto& c : cases) {
        double v = 7;
        EXPECT_EQ(ParseDoubleInRange(c.text, -60, 12, v), c.read) << c.text;
        // An exact comparison works here because -60, 12, 0.5, 10 and 7 all have exact binary
        // forms.
        EXPECT_EQ(v, c.value) << c.text;
    }
}

TEST(OptionValues, SwitchesOnAndOff) {
    EXPECT_EQ(SwitchOption("--qsb", "qsb"), 1);
    EXPECT_EQ(SwitchOption("--no-qsb", "qsb"), 0);
    // Near misses on either side of the name must give -1, not 0, which would mean switched off.
    for (const char* other : {"qsb", "--qsbx", "--no-qs", "-qsb", "--no--qsb", "--qsb=1"})
        EXPECT_EQ(SwitchOption(other, "qsb"), -1) << other;
}

}  // namespace
