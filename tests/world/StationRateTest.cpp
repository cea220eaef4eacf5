// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "world/StationRate.h"

// Checks how a station's serial number grows with the hours, then the rates drawn for a thousand
// stations. At 120 an hour and a share of 0.5 the count grows by 60 an hour and starts at 1,
// giving 61 after one hour and 601 after ten. Hours below zero count as none, and the serial stops
// at 99999.
TEST(StationRate, TheSerialIsTheCountSoFarAndGrowsWithTheHour) {
    StationRate r;
    r.perHour = 120;
    r.onShare = 0.5;
    EXPECT_EQ(r.SerialAt(0), 1);
    EXPECT_EQ(r.SerialAt(-3), 1);
    EXPECT_EQ(r.SerialAt(1), 61);
    EXPECT_EQ(r.SerialAt(10), 601);
    EXPECT_LT(r.SerialAt(6), r.SerialAt(6.1));
    r.perHour = 1e9;
    EXPECT_EQ(r.SerialAt(48), 99999);
}

TEST(StationRate, BigAndSmallStationsKeepTheirRatesAndSpreadTheSerials) {
    std::vector<int> serials;
    int big = 0;
    for (int i = 0; i < 1000; ++i) {
        // The widest product passes 15 billion, too much for a 32-bit int.
        const long long k = i;
        const StationRate r = DrawStationRate(static_cast<int>(k * 7919 % 32768),
                                              static_cast<int>(k * 104729 % 32768),
                                              static_cast<int>(k * 15485863 % 32768));
        if (r.big) {
            ++big;
            EXPECT_GE(r.perHour, 100);
            EXPECT_LE(r.perHour, 200);
        } else {
            EXPECT_GE(r.perHour, 5);
            EXPECT_LE(r.perHour, 100);
        }
        serials.push_back(r.SerialAt(24));
    }
    // About one station in five is big; 170 to 230 of the thousand pass.
    EXPECT_NEAR(big, 200, 30);
    std::sort(serials.begin(), serials.end());
    EXPECT_LT(serials.front(), 50);
    EXPECT_GT(serials.back(), 1000);
    EXPECT_GT(serials[serials.size() / 2], 300);
}
