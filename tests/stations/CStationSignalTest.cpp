// SPDX-License-Identifier: GPL-3.0-or-later
// A station's signal: a transmission starts from the character kept, whatever
// was drawn on its shifter since; the shared clocks move on by each run; the
// strength is a gain.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dsp/SampleClock.h"
#include "stations/CStationSignal.h"

namespace {

constexpr int kN = 4000;

std::vector<std::int16_t> Say(CStationSignal& signal, CCallProcessor& processor, bool ssb,
                              int& ssbClock, int& fadeClock) {
    double* in = processor.Input();
    for (int i = 0; i < kN; ++i) in[i] = 8000 * std::sin(2 * M_PI * 700 * i / 11025.0);
    std::vector<std::int16_t> out(kN);
    signal.Process(processor, out.data(), kN, ssb, ssbClock, fadeClock);
    return out;
}

}  // namespace

TEST(CStationSignal, ATransmissionStartsFromTheCharacterKept) {
    CCallProcessor processor(kN);
    ASSERT_TRUE(processor.IsReady());
    for (bool ssb : {true, false}) {
        SCOPED_TRACE(ssb ? "ssb" : "fading only");
        auto kept = [&](CStationSignal& signal) {
            EXPECT_TRUE(signal.Prepare());
            signal.Shifter().RestoreCharacter(350, 0.5, 0.4, 1.0, 0.3);
            signal.Keep();
        };
        CStationSignal plain, drawnOver;
        kept(plain);
        kept(drawnOver);
        // Another character drawn on its shifter after Keep is not the station's.
        drawnOver.Shifter().RestoreCharacter(-200, 0, 0, 0, 0);
        int ssbClock = 0, fadeClock = 0;
        const std::vector<std::int16_t> first = Say(plain, processor, ssb, ssbClock, fadeClock);
        // Only its own path's clock moves on.
        EXPECT_EQ(ssb ? ssbClock : fadeClock, kN % kClockPeriod);
        EXPECT_EQ(ssb ? fadeClock : ssbClock, 0);
        int ssbAgain = 0, fadeAgain = 0;
        EXPECT_EQ(Say(drawnOver, processor, ssb, ssbAgain, fadeAgain), first);
        // One whose character is another sounds otherwise.
        CStationSignal other;
        ASSERT_TRUE(other.Prepare());
        other.Shifter().RestoreCharacter(-200, 0, 0.9, 0, 2);
        other.Keep();
        int ssbOther = 0, fadeOther = 0;
        EXPECT_NE(Say(other, processor, ssb, ssbOther, fadeOther), first);
    }
}

TEST(CStationSignal, StrengthIsAGainInDecibels) {
    CStationSignal signal;
    EXPECT_FALSE(signal.Prepared());
    signal.SetStrength(-20);
    EXPECT_DOUBLE_EQ(signal.StrengthDb(), -20);
    EXPECT_NEAR(signal.Gain(), 0.1, 1e-12);
    signal.SetStrength(0);
    EXPECT_DOUBLE_EQ(signal.Gain(), 1);
}
