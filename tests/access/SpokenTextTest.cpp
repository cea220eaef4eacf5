// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <climits>

#include "access/SpokenText.h"

// Checks the wording of quantities against a table, then the same wording behind a name. A minus
// is spoken whatever signedValue says, a plus only when it is set and the value is above zero.
// INT_MIN is included because its magnitude does not fit in an int.
TEST(SpokenText, QuantitiesReadAsWords) {
    struct Case {
        int value;
        const char* unit;
        bool signedValue;
        const char* spoken;
    } const cases[] = {
        {300, "Hz", true, "plus 300 hertz"},
        {-300, "Hz", true, "minus 300 hertz"},
        {0, "Hz", true, "0 hertz"},
        {300, "Hz", false, "300 hertz"},
        {-30, "dB", false, "minus 30 decibels"},
        {1, "dB", false, "1 decibel"},
        {-1, "dB", true, "minus 1 decibel"},
        {4, "", false, "4"},
        {80, "%", false, "80 percent"},
        {2, "s", false, "2 seconds"},
        {5, "Hz/s", false, "5 Hz/s"},
        {INT_MIN, "", false, "minus 2147483648"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SpokenQuantity(c.value, c.unit, c.signedValue), c.spoken)
            << c.value << " " << c.unit;
    }
}

TEST(SpokenText, NameLeadsTheValue) {
    EXPECT_EQ(NameWithValue("RIT", 300, "Hz", true), "RIT plus 300 hertz");
    // With the last argument left to its default, 4 gets no "plus".
    EXPECT_EQ(NameWithValue("Stations", 4, ""), "Stations 4");
}
