// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "band/CVfo.h"

namespace {

// Drives a CVfo through its ways of tuning: fine and coarse steps, jumps between signals, the
// return to a held run frequency and a typed entry. Throughout, the frequency stays inside the
// segment, and the bool results tell whether the VFO moved. The last test covers MakeBandSegment,
// which builds such a segment or refuses it.
TEST(Vfo, StepsStayInsideTheSegment) {
    CVfo vfo{SBandSegment{}};
    // A new VFO starts in the middle of the default segment, 14150000 to 14350000.
    EXPECT_EQ(vfo.Frequency(), 14250000);
    EXPECT_TRUE(vfo.StepFine(3));
    // Three fine steps of 50 Hz; the coarse steps below are 1000 Hz each.
    EXPECT_EQ(vfo.Frequency(), 14250150);
    EXPECT_TRUE(vfo.StepCoarse(-2));
    EXPECT_EQ(vfo.Frequency(), 14248150);
    // Below the segment, so the VFO stops at the edge. That is still a move and returns true,
    // while the step down from the edge changes nothing and returns false.
    EXPECT_TRUE(vfo.SetFrequency(14100000));
    EXPECT_EQ(vfo.Frequency(), 14150000);
    EXPECT_FALSE(vfo.StepFine(-1)) << "already at the bottom edge";
    EXPECT_EQ(vfo.Frequency(), 14150000);
    vfo.SetSteps(10, 5000);
    vfo.SetFrequency(14349995);
    // 14349995 + 5000 would overshoot; the step is shortened to 5 Hz and still counts as a move.
    EXPECT_TRUE(vfo.StepCoarse(1));
    EXPECT_EQ(vfo.Frequency(), 14350000);
}

TEST(Vfo, JumpsToTheNextSignalEitherWay) {
    CVfo vfo{SBandSegment{}};
    // Deliberately unsorted: the jump has to pick the nearest signal in its direction, not the
    // next list entry.
    const std::vector<std::int64_t> dials = {14210000, 14250020, 14253000, 14247500, 14400000};
    vfo.SetFrequency(14250000);
    // 20 Hz off a signal counts as on it: the jump goes past it.
    EXPECT_TRUE(vfo.JumpToSignal(dials, true));
    EXPECT_EQ(vfo.Frequency(), 14253000);
    EXPECT_FALSE(vfo.JumpToSignal(dials, true)) << "14.400 is outside the segment";
    EXPECT_EQ(vfo.Frequency(), 14253000);
    // From 14253000 the nearest signal below is 14250020, which was passed over on the way up only
    // because the VFO stood 20 Hz from it.
    EXPECT_TRUE(vfo.JumpToSignal(dials, false));
    EXPECT_EQ(vfo.Frequency(), 14250020);
    EXPECT_TRUE(vfo.JumpToSignal(dials, false));
    EXPECT_EQ(vfo.Frequency(), 14247500);
    EXPECT_TRUE(vfo.JumpToSignal(dials, false));
    EXPECT_EQ(vfo.Frequency(), 14210000);
    EXPECT_FALSE(vfo.JumpToSignal(dials, false));
    EXPECT_FALSE(vfo.JumpToSignal({}, true));
}

TEST(Vfo, ReturnsToTheRunFrequency) {
    CVfo vfo{SBandSegment{}};
    EXPECT_FALSE(vfo.ReturnToRun()) << "no run frequency yet";
    vfo.SetFrequency(14260000);
    // Without an argument the present frequency is held; the call with one further down is clamped
    // to the segment.
    vfo.HoldRunFrequency();
    EXPECT_TRUE(vfo.OnRunFrequency());
    vfo.StepCoarse(7);
    EXPECT_FALSE(vfo.OnRunFrequency());
    EXPECT_TRUE(vfo.ReturnToRun());
    EXPECT_EQ(vfo.Frequency(), 14260000);
    vfo.HoldRunFrequency(14500000);
    EXPECT_EQ(vfo.RunFrequency(), 14350000) << "held inside the segment";
    vfo.ForgetRunFrequency();
    EXPECT_FALSE(vfo.ReturnToRun());
}

TEST(Vfo, TunesToAFrequencyTypedInTheCallField) {
    CVfo vfo{SBandSegment{}};
    // The rows share one VFO and build on each other: after 14.3 the next four rows must leave it
    // at 14300000.
    const struct {
        const char* typed;
        EFrequencyEntry kind;
        std::int64_t hz;  // the VFO after it
        const char* says;
    } cases[] = {
        {"14205", EFrequencyEntry::Frequency, 14205000, ""},
        {"14205.5", EFrequencyEntry::Frequency, 14205500, ""},
        {"14.3", EFrequencyEntry::Frequency, 14300000, ""},
        {"K1ABC", EFrequencyEntry::NotFrequency, 14300000, ""},
        {"7050", EFrequencyEntry::Refused, 14300000, "outside the band, 14150 to 14350 kHz"},
        {"14351", EFrequencyEntry::Refused, 14300000, "outside the band"},
        {"14.2.1", EFrequencyEntry::Refused, 14300000, "not a frequency"},
        {"14150", EFrequencyEntry::Frequency, 14150000, ""},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(vfo.TuneTyped(c.typed, error), c.kind) << c.typed;
        EXPECT_EQ(vfo.Frequency(), c.hz) << c.typed;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.typed << ": " << error;
    }
}

TEST(BandSegment, RefusesWhatIsNoSegment) {
    SBandSegment seg;
    std::string error;
    EXPECT_TRUE(MakeBandSegment(7000000, 7200000, seg, error));
    EXPECT_EQ(seg.fromHz, 7000000);
    EXPECT_EQ(seg.toHz, 7200000);
    // The first three are reversed, of zero width and only 5 kHz wide.
    const std::int64_t bad[][2] = {{7200000, 7000000},
                                   {7000000, 7000000},
                                   {7000000, 7005000},
                                   {1000000, 1900000},
                                   {50000000, 60000000}};
    for (const auto& b : bad) {
        // A fresh default segment for each row, so a partly written result would show in fromHz.
        SBandSegment kept;
        error.clear();
        EXPECT_FALSE(MakeBandSegment(b[0], b[1], kept, error)) << b[0] << ".." << b[1];
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(kept.fromHz, 14150000) << "a refused segment changes nothing";
    }
}

}  // namespace
