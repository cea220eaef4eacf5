// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>

#include "dsp/CSsbShifter.h"
#include "dsp/CharacterOptions.h"
#include "dsp/Random.h"
#include "dsp/SampleClock.h"
#include "dsp/StationCharacter.h"

namespace {

class COptions : public CCharacterOptions {
public:
    int DriftEnabled() const override { return m_bDrift; }
    int QsbEnabled() const override { return m_bQsb; }
    int m_bDrift = 1;
    int m_bQsb = 1;
};

class StationCharacterTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_previous = GetCharacterOptions();
        SetCharacterOptions(&m_options);
    }
    void TearDown() override { SetCharacterOptions(m_previous); }

    // How many draws a call made: the position of the generator's next
    // output in the sequence of the same seed.
    static int DrawsSince(std::uint32_t seed, int next) {
        SeedRandom(seed);
        for (int n = 0; n < 20; ++n) {
            if (RandomDraw() == next) return n;
        }
        return -1;
    }

    COptions m_options;
    const CCharacterOptions* m_previous = nullptr;
};

}  // namespace

TEST_F(StationCharacterTest, DrawsInOrderForKnownSeeds) {
    // Worked out by hand from the seeds' raw draws: offset, drift class,
    // depth, phase (f / 100 of a turn) and rate class.
    const struct {
        std::uint32_t seed;
        int span;
        double offset, drift, depth, phase, rate;
        int draws;
    } cases[] = {
        // drift class none, no fading: 5 draws
        {1714000016u, 15, -850, 0, 0.91, 0.0, 0.0, 5},
        // drift none, slow fade
        {1714000000u, 15, -860, 0, 0.33, 3.581415625092364, 0.1, 6},
        // drift none, fast flutter
        {1714000010u, 15, -850, 0, 0.6900000000000001, 5.717698629533423, 14.0, 6},
        // common drift, no fading
        {1714000041u, 15, -850, 0, 0.74, 0.0, 0.0, 6},
        // common drift, slow fade
        {1714000002u, 15, -860, -80, 0.23, 3.3929200658769765, 0.7000000000000001, 7},
        // wild drift, fast flutter
        {1714000376u, 15, -780, -700, 0.75, 1.6964600329384882, 27.0, 7},
        // common drift with the wider span of the fading-only path
        {1714000020u, 20, -850, -180, 0.4, 1.3194689145077132, 0.1, 7},
    };
    for (const auto& c : cases) {
        CSsbShifter shifter;
        SeedRandom(c.seed);
        DrawStationCharacter(shifter, c.span);
        const int next = RandomDraw();
        EXPECT_EQ(shifter.Offset(), c.offset) << c.seed;
        EXPECT_EQ(shifter.Drift(), c.drift) << c.seed;
        EXPECT_EQ(shifter.FadeDepth(), c.depth) << c.seed;
        EXPECT_EQ(shifter.FadePhase(), c.phase) << c.seed;
        EXPECT_EQ(shifter.FadeRate(), c.rate) << c.seed;
        EXPECT_EQ(DrawsSince(c.seed, next), c.draws) << c.seed;
    }
}

TEST_F(StationCharacterTest, OptionsChangeWhatIsStoredNotTheDraws) {
    // A wild drifter (400 Hz/s) with a slow fade, drawn with each option off.
    const std::uint32_t seed = 1714000001u;
    CSsbShifter on;
    SeedRandom(seed);
    DrawStationCharacter(on, 15);
    const int nextOn = RandomDraw();
    ASSERT_EQ(on.Drift(), 400);
    ASSERT_EQ(on.FadeDepth(), 0.44);

    m_options.m_bDrift = 0;
    m_options.m_bQsb = 0;
    CSsbShifter off;
    SeedRandom(seed);
    DrawStationCharacter(off, 15);
    EXPECT_EQ(RandomDraw(), nextOn);
    EXPECT_EQ(off.Drift(), 0.0);
    EXPECT_EQ(off.FadeDepth(), 0.0);
    EXPECT_EQ(off.Offset(), on.Offset());
    EXPECT_EQ(off.FadePhase(), on.FadePhase());
    EXPECT_EQ(off.FadeRate(), on.FadeRate());
    for (int t = 0; t < kClockPeriod; ++t) ASSERT_EQ(off.FadingGain(t), 1.0) << t;

    off.SetDrift(-1000);
    EXPECT_EQ(off.Drift(), 0.0);
}

TEST_F(StationCharacterTest, NoiseFadingIgnoresQsbAndStaysSlow) {
    m_options.m_bQsb = 0;
    CSsbShifter shifter;
    for (std::uint32_t seed = 1; seed <= 3000; ++seed) {
        SeedRandom(seed);
        shifter.SetNoiseFading(37);
        const int next = RandomDraw();
        ASSERT_EQ(shifter.FadeDepth(), 0.37);
        ASSERT_GE(shifter.FadeRate(), 0.1 - 1e-12) << seed;
        ASSERT_LE(shifter.FadeRate(), 2.0) << seed;
        ASSERT_EQ(DrawsSince(seed, next), 2) << seed;
    }
}
