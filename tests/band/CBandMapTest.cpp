// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "band/CBandMap.h"

namespace {

class BandMapTest : public ::testing::Test {
protected:
    BandMapTest() : map(SBandSegment{}) {
        // Two runners, one who moved, one who sent once long ago.
        map.AddTransmission({14200000, 30, 10, 14, "r1"});
        map.AddTransmission({14200000, 30, 20, 24, "r1"});
        map.AddTransmission({14203500, 20, 12, 30, "r2"});
        map.AddTransmission({14230000, 25, 5, 8, "r3"});
        map.AddTransmission({14231000, 25, 40, 44, "r3"});
        map.AddTransmission({14300000, 40, 0, 3, "old"});
    }
    CBandMap map;
};

TEST_F(BandMapTest, SignalsAreAsOnTheAirAndCallsOnlyOnceKnown) {
    std::vector<SBandSignal> at = map.Signals(22);
    ASSERT_EQ(at.size(), 4u);
    EXPECT_EQ(at[0].who, "r1");
    EXPECT_TRUE(at[0].onAir);
    EXPECT_EQ(at[1].who, "r2");
    EXPECT_TRUE(at[1].onAir);
    EXPECT_EQ(at[2].who, "r3");
    EXPECT_FALSE(at[2].onAir) << "between his overs";
    EXPECT_EQ(at[2].hz, 14230000) << "his move lies in the future";
    for (const SBandSignal& s : at) EXPECT_TRUE(s.call.empty()) << s.who;

    map.SetCall("r2", "DL1ABC");
    map.MarkWorked("r1", "K1ABC");
    at = map.Signals(42);
    ASSERT_GE(at.size(), 3u);
    EXPECT_EQ(at[0].call, "K1ABC");
    EXPECT_TRUE(at[0].worked);
    EXPECT_EQ(at[1].call, "DL1ABC");
    EXPECT_FALSE(at[1].worked);
    EXPECT_EQ(at[2].hz, 14231000) << "shown where he is now";
    EXPECT_TRUE(map.IsWorked("r1"));
    EXPECT_FALSE(map.IsWorked("r2"));

    // Gone from the map once silent longer than the hold.
    const double later = 44 + CBandMap::kHoldSeconds + 1;
    EXPECT_TRUE(map.Signals(later).empty());
    map.Forget(25);
    EXPECT_EQ(map.Transmissions(), 2u);
}

TEST_F(BandMapTest, TheStationUnderTheVfoIsTheNearestWithinThePassband) {
    const struct {
        std::int64_t vfo;
        const char* who;  // nullptr: none
    } cases[] = {
        {14200000, "r1"},    {14200400, "r1"},  {14201700, "r1"},    {14201800, "r2"},
        {14203500, "r2"},    {14205900, "r2"},  {14206000, nullptr}, {14197600, "r1"},
        {14197500, nullptr}, {14300000, "old"}, {14240000, nullptr},
    };
    for (const auto& c : cases) {
        map.SetVfo(c.vfo, 300, 2700);
        SBandSignal s;
        const bool found = map.StationUnderVfo(22, s);
        EXPECT_EQ(found, c.who != nullptr) << c.vfo;
        if (found && c.who) {
            EXPECT_EQ(s.who, c.who) << c.vfo;
        }
    }
}

// The jump list: a runner's callers beside him (weaker, within 300 Hz) are
// no stop of their own; one stronger than the runner is, and the runner not.
TEST_F(BandMapTest, TheNextSignalsAreTheStrongestOfEachStation) {
    map.AddTransmission({14200150, 10, 21, 22, "c1"});   // r1's caller, weaker
    map.AddTransmission({14203300, 20, 21, 22, "c2"});   // as strong as r2, below him
    map.AddTransmission({14230250, 35, 21, 22, "c3"});   // stronger than r3, 250 Hz up
    map.AddTransmission({14229600, 10, 21, 22, "far"});  // 400 Hz below r3: his own
    EXPECT_EQ(map.SignalFrequencies(22),
              (std::vector<std::int64_t>{14200000, 14203300, 14229600, 14230250, 14300000}));
}

TEST_F(BandMapTest, TheLevelTraceShowsEachSidebandAtItsLevel) {
    // 100 Hz bins over 14.195..14.210.
    constexpr int kBins = 150;
    float trace[kBins];
    map.LevelTrace(22, 14195000, 14210000, kBins, trace);
    auto at = [&](std::int64_t hz) { return trace[(hz - 14195000) / 100]; };
    EXPECT_NEAR(at(14201500), 30, 0.5) << "r1's sideband";
    EXPECT_NEAR(at(14205000), 20, 0.5) << "r2's sideband";
    EXPECT_LT(at(14197000), 1) << "1.3 kHz below r1's sideband: nothing";
    EXPECT_LT(at(14200100), 30 - 3) << "under r1's suppressed carrier";
    // The skirt above r1's sideband: 550 Hz out (the bin's middle) is 22 dB
    // down, with a little of r2's lower skirt on it.
    EXPECT_NEAR(at(14203200), 30 - 22 + 0.4, 0.2);
    map.LevelTrace(35, 14195000, 14210000, kBins, trace);
    EXPECT_TRUE(std::all_of(trace, trace + kBins, [](float v) { return v == 0.0f; }))
        << "nobody sends at 35 s";
}

}  // namespace
