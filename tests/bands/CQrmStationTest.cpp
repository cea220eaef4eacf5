// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "bands/CQrmStation.h"
#include "speech/SpokenText.h"
#include "support/AllocationCounter.h"
#include "support/SignalMeasures.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// A voice that says every text as a steady 1 kHz tone, 30 ms a character.
bool ToneVoice(const std::string& text, std::vector<std::int16_t>& samples) {
    // 331 samples at 11025 Hz are 30 ms.
    samples.resize(text.size() * 331);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(12000 * std::sin(2 * kPi * 1000 * i / 11025.0));
    return true;
}

const std::vector<std::string> kCallers = {"K1ABC", "DL2XY", "JA1ZZ"};

TEST(CQrmStation, CallsCqAndWorksItsOwnCallersInTurn) {
    std::vector<std::string> heard;
    // Wraps the tone voice to record what it is asked to say, in the order of Texts(), so heard[i]
    // is the spoken form of t[i].
    CQrmStation qrm("OH2QRM", kCallers, [&](const std::string& text, std::vector<std::int16_t>& s) {
        heard.push_back(text);
        return ToneVoice(text, s);
    });
    ASSERT_TRUE(qrm.IsReady());
    const std::vector<std::string>& t = qrm.Texts();
    ASSERT_GE(t.size(), 3u);
    EXPECT_EQ(t[0], "CQ");
    EXPECT_EQ(t[1], "K1ABC 59 200");
    EXPECT_EQ(t[2], "TU");
    EXPECT_EQ(t[3], "DL2XY 59 203");
    // The search starts after the first entry, so it proves that the station calls CQ again.
    EXPECT_NE(std::find(t.begin() + 1, t.end(), "CQ"), t.end());
    // What it says: its own call in the CQ and the TU, the callers' in the
    // exchanges, numbers as words.
    const std::string own = SpellCallSign("OH2QRM");
    EXPECT_EQ(heard[0], "CQ contest, CQ contest, " + own + ", " + own + ", contest");
    EXPECT_EQ(heard[1], SpellCallSign("K1ABC") + ", five nine two zero zero");
    EXPECT_EQ(heard[2], "thank you, " + own);
}

TEST(CQrmStation, SitsOffFrequencyAndUnderTheCallersAtLevelsDrawnFromTheSeed) {
    CQrmStation qrm("OH2QRM", kCallers, ToneVoice);
    std::vector<double> offsets;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // Runs 2, 3, 4, 1 over the seeds, so each divisor is met three times.
        const int divisor = 1 + static_cast<int>(seed % 4);
        qrm.Start(seed, divisor);
        const double offset = qrm.OffsetHz();
        offsets.push_back(offset);
        EXPECT_GE(std::fabs(offset), CQrmStation::kLeastOffsetHz);
        EXPECT_LE(std::fabs(offset), CQrmStation::kMostOffsetHz);
        // Levels are negative decibels, which swaps the limits: the least distance below gives the
        // upper bound.
        EXPECT_LE(qrm.LevelDb(), -CQrmStation::kLeastBelowDb);
        EXPECT_GE(qrm.LevelDb(), -CQrmStation::kMostBelowDb);
        // Its tone comes out moved by its offset, as a caller's would.
        const std::vector<std::int16_t>& p = qrm.Program();
        size_t start = 0;
        while (start < p.size() && p[start] == 0) ++start;
        // The program may open with silence; the frequency is measured only where at least 8000
        // samples follow its first sound.
        ASSERT_LT(start + 8000, p.size());
        EXPECT_NEAR(ToneFrequency(p, start + 1000, start + 8000), 1000 + offset, 3);
        // Added to the mix at its level under a caller's share.
        std::vector<std::int16_t> block(p.size(), 0);
        // Mixing must not touch the heap, so the count is taken right before AddTo and compared
        // right after.
        const std::uint64_t before = AllocationsOnThisThread();
        qrm.AddTo(block.data(), static_cast<int>(block.size()));
        EXPECT_EQ(AllocationsOnThisThread(), before);
        // AddTo scales by the divisor as well as by the level. Multiplying the RMS by it takes
        // that out: with 4, the 12 dB the share costs are added back and only LevelDb remains.
        const double db =
            20 * std::log10(RmsBetween(block, 0, block.size()) * divisor / RmsBetween(p, 0, p.size()));
        EXPECT_NEAR(db, qrm.LevelDb(), 0.3);
    }
    // Sorted so that the ends show offsets both below and above the frequency among the twelve
    // seeds.
    std::sort(offsets.begin(), offsets.end());
    EXPECT_LT(offsets.front(), 0);
    EXPECT_GT(offsets.back(), 0);
    EXPECT_LT(std::unique(offsets.begin(), offsets.end()) - offsets.begin(), 13);
    EXPECT_GT(std::unique(offsets.begin(), offsets.end()) - offsets.begin(), 6);
}

TEST(CQrmStation, NoVoiceOrNoCallersMeansNoStation) {
    CQrmStation mute("OH2QRM", kCallers,
                     [](const std::string&, std::vector<std::int16_t>&) { return false; });
    EXPECT_FALSE(mute.IsReady());
    CQrmStation alone("OH2QRM", {}, ToneVoice);
    EXPECT_FALSE(alone.IsReady());
    // Starting and mixing a station without a voice must be harmless: the block of fives has to
    // come back unchanged.
    mute.Start(1, 1);
    std::vector<std::int16_t> block(100, 5);
    mute.AddTo(block.data(), 100);
    EXPECT_EQ(block, std::vector<std::int16_t>(100, 5));
}

}  // namespace
