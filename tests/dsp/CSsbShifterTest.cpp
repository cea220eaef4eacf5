// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "dsp/CSsbShifter.h"
#include "dsp/CharacterOptions.h"
#include "dsp/FailingAllocation.h"
#include "dsp/Random.h"
#include "dsp/SampleClock.h"

namespace {

// Tests a single-sideband frequency shifter one property at a time: its coefficients, delay,
// shift, drift and fading, and whether its block forms match its per-sample forms. The shifter
// works on globals as well as its own state: Process advances g_sampleClock, ProcessFadeOnly
// advances g_fadeClock, and the installed options object decides which effects are on. The fixture
// therefore installs its own options and zeroes both clocks before each test. SetFading draws its
// fade at random, so tests that need a known fade call SeedRandom first.
const double kPi = std::acos(-1.0);

// Both effects on, whatever a dialog of another test left installed.
class CBothOn : public CCharacterOptions {
public:
    int DriftEnabled() const override { return 1; }
    int QsbEnabled() const override { return 1; }
};

class CSsbShifterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Read before the next line replaces it, so TearDown can put it back. m_options dies with
        // the fixture, and the installed pointer must not outlive it.
        m_previous = GetCharacterOptions();
        SetCharacterOptions(&m_options);
        SetClock(g_sampleClock, 0);
        SetClock(g_fadeClock, 0);
    }
    void TearDown() override { SetCharacterOptions(m_previous); }

    // No shift, no drift and a gain of exactly 1.
    static void Clean(CSsbShifter& shifter) {
        shifter.SetOffset(0);
        shifter.SetDrift(0);
        shifter.SetFading(0);
    }

    CBothOn m_options;
    const CCharacterOptions* m_previous = nullptr;
};

// Power of x at a frequency that fits a whole number of periods into x.
double Goertzel(const std::vector<double>& x, double hz) {
    // Correlates x with a cosine and a sine and returns the squared length, not scaled by the
    // sample count. A cosine of amplitude A over N samples gives (A * N / 2) squared, so the root
    // times 2 / N gives A back.
    const double w = 2 * kPi * hz / 11025;
    double re = 0, im = 0;
    for (size_t n = 0; n < x.size(); ++n) {
        re += x[n] * std::cos(w * n);
        im -= x[n] * std::sin(w * n);
    }
    return re * re + im * im;
}

// A few seconds of input well inside and beyond the 16-bit range.
std::vector<double> VariedInput(int n) {
    std::vector<double> s(n);
    unsigned state = 777;
    for (int i = 0; i < n; ++i) {
        state = state * 1103515245u + 12345u;
        const double hiss = static_cast<double>(state >> 8) / (1u << 24) - 0.5;
        // Peaks can approach 25000 + 12000.75 + 20000 = 57000.75, far enough past 32767 to bring
        // clipping into play.
        s[i] = 25000 * std::sin(2 * kPi * 620 * i / 11025) * std::cos(i * 0.0002) +
               ((i / 2500) % 2 ? 12000.75 : -9000.5) + 40000 * hiss;
    }
    return s;
}

}  // namespace

TEST_F(CSsbShifterTest, DesignedCoefficients) {
    CSsbShifter shifter;
    ASSERT_TRUE(shifter.IsReady());
    const struct {
        int k;
        double value;
    } cases[] = {{1, 0.6362699152614946},
                 {3, 0.2115721818029967},
                 {5, 0.12638537061600727},
                 {7, 0.08970167695360048},
                 {99, 0.0000015707866221379612}};
    // The first values lie close to the ideal 2 / (pi * k), 0.6366 for k = 1, and taper to almost
    // nothing at 99.
    for (const auto& c : cases) EXPECT_NEAR(shifter.Coefficient(c.k), c.value, 1e-15) << c.k;
    for (int k = 0; k <= 100; k += 2) EXPECT_EQ(shifter.Coefficient(k), 0.0) << k;
}

TEST_F(CSsbShifterTest, CleanCharacterDelaysByHundredAndTruncates) {
    CSsbShifter shifter;
    shifter.Reset();
    Clean(shifter);
    const double in[] = {2.9, -2.9, 32766.99, -32767.5, 0.4, -0.4, 1000.0, -15.75};
    const int n = 400;
    for (int i = 0; i < n; ++i) {
        const int y = shifter.Process(in[i % 8]);
        // The cast drops the fraction toward zero: -2.9 gives -2. As 100 is no multiple of 8, a
        // missing delay shows: at i = 100 the answer is 2, from in[0], where the undelayed in[4]
        // would give 0.
        const int expected = i < 100 ? 0 : static_cast<int>(in[(i - 100) % 8]);
        ASSERT_EQ(y, expected) << i;
    }
}

TEST_F(CSsbShifterTest, FadeOnlyClipsAndTruncatesUndelayed) {
    CSsbShifter shifter;
    Clean(shifter);
    const struct {
        double x;
        int y;
    } cases[] = {{40000.0, 32767}, {-40000.0, -32768}, {32767.9, 32767}, {-32768.9, -32768},
                 {2.9, 2},         {-2.9, -2},         {0.0, 0},         {-12345.6, -12345}};
    for (const auto& c : cases) EXPECT_EQ(shifter.ProcessFadeOnly(c.x), c.y) << c.x;
}

TEST_F(CSsbShifterTest, OffsetMovesEveryFrequency) {
    for (int offset : {300, -300}) {
        // The pass before left this global at 4810; resetting it starts both offsets from the same
        // point.
        SetClock(g_sampleClock, 0);
        CSsbShifter shifter;
        shifter.Reset();
        Clean(shifter);
        shifter.SetOffset(offset);
        // Past the transformer's start-up, a window of whole periods of 700,
        // 1000 and 1300 Hz.
        std::vector<double> out;
        // The 4410 samples kept last 0.4 s, which holds 280, 400 and 520 periods of the three
        // frequencies, so none leaks into another's measurement.
        for (int i = 0; i < 400 + 4410; ++i) {
            const int y = shifter.Process(10000 * std::cos(2 * kPi * 1000 * i / 11025));
            if (i >= 400) out.push_back(y);
        }
        const double wanted = Goertzel(out, 1000 + offset);
        EXPECT_GT(wanted, 1000 * Goertzel(out, 1000 - offset)) << offset;
        EXPECT_GT(wanted, 1000 * Goertzel(out, 1000)) << offset;
        // The whole amplitude arrives at the new frequency.
        EXPECT_NEAR(std::sqrt(wanted) * 2 / out.size(), 10000, 100) << offset;
    }
}

TEST_F(CSsbShifterTest, DriftMovesTheOffsetPerSecond) {
    CSsbShifter shifter;
    shifter.SetOffset(-200);
    shifter.SetDrift(100);
    shifter.SetFading(0);
    // 11025 samples are one second, so the offset goes from -200 to -200 + 100 = -100. Silence
    // will do, since drift follows the sample count; the tolerance covers the rounding of many
    // small steps.
    for (int i = 0; i < 11025; ++i) shifter.Process(0.0);
    EXPECT_NEAR(shifter.Offset(), -100.0, 1e-9);
    // The fading-only step leaves the offset alone.
    for (int i = 0; i < 1000; ++i) shifter.ProcessFadeOnly(0.0);
    EXPECT_NEAR(shifter.Offset(), -100.0, 1e-9);
}

TEST_F(CSsbShifterTest, FadingGainEnds) {
    CSsbShifter shifter;
    // Seeds whose draws give phase 50 / 100 of a turn (pi) with a slow rate,
    // and the no-fading class.
    SeedRandom(1714004270u);
    shifter.SetFading(100);
    ASSERT_EQ(shifter.FadePhase(), kPi);
    EXPECT_EQ(shifter.FadingGain(0), 0.0);
    SetClock(g_fadeClock, 0);
    // The fade-only step takes its gain at the clock value before it advances: 0 here, the bottom
    // of the fade.
    EXPECT_EQ(shifter.ProcessFadeOnly(30000.0), 0);
    // Process takes its gain from the clock value its step leaves behind.
    shifter.SetOffset(0);
    SetClock(g_sampleClock, kClockPeriod - 1);
    // Fills the 100-sample delay with 20000, so the zero expected below comes from the gain and
    // not from an empty delay line.
    for (int i = 0; i < 100; ++i) shifter.Process(20000.0);
    // Back to 11024: the step wraps the clock to 0, where the gain is 0. Taken before the step,
    // the gain would be near 0.095 and the output near 1900.
    SetClock(g_sampleClock, kClockPeriod - 1);
    EXPECT_EQ(shifter.Process(20000.0), 0);
    // Half a second on, a 0.1 Hz fade has climbed out of its trough.
    EXPECT_NEAR(shifter.FadingGain(5512), (1 - std::cos(kPi / 10)) / 2, 1e-4);

    SeedRandom(1714006583u);
    shifter.SetFading(100);
    ASSERT_EQ(shifter.FadeRate(), 0.0);
    for (int t = 0; t < kClockPeriod; ++t) ASSERT_EQ(shifter.FadingGain(t), 1.0) << t;
}

TEST_F(CSsbShifterTest, ClocksWrapAfterTheLastSampleOfASecond) {
    for (std::atomic<int>* clock : {&g_sampleClock, &g_fadeClock}) {
        SetClock(*clock, kClockPeriod - 2);
        // StepClock returns the value before the step and stores the wrapped next one: 11024 is
        // the last value, then comes 0.
        EXPECT_EQ(StepClock(*clock), 11023);
        EXPECT_EQ(StepClock(*clock), 11024);
        EXPECT_EQ(StepClock(*clock), 0);
        EXPECT_EQ(clock->load(), 1);
        SetClock(*clock, 11000);
        EXPECT_EQ(StepClockBy(*clock, 100), 11000);
        EXPECT_EQ(clock->load(), 75);
        // Two whole periods bring the clock back to 75. Subtracting the period just once would
        // leave 11100, so the wrap has to cope with steps longer than a period.
        EXPECT_EQ(StepClockBy(*clock, 2 * kClockPeriod), 75);
        EXPECT_EQ(clock->load(), 75);
    }
    // Each step form advances only its own clock, once per sample.
    CSsbShifter shifter;
    Clean(shifter);
    SetClock(g_sampleClock, kClockPeriod - 1);
    SetClock(g_fadeClock, 5);
    shifter.Process(1.0);
    EXPECT_EQ(g_sampleClock.load(), 0);
    EXPECT_EQ(g_fadeClock.load(), 5);
    shifter.ProcessFadeOnly(1.0);
    EXPECT_EQ(g_sampleClock.load(), 0);
    EXPECT_EQ(g_fadeClock.load(), 6);
}

TEST_F(CSsbShifterTest, BlockTransformerGivesTheSameBits) {
    const std::vector<double> in = VariedInput(4 * 11025);
    const int n = static_cast<int>(in.size());
    CSsbShifter plain;
    std::vector<double> inPhase(n), quadrature(n);
    for (int i = 0; i < n; ++i) quadrature[i] = plain.Hilbert(in[i], inPhase[i]);

    CSsbShifter block;
    std::vector<double> blockInPhase(n), blockQuadrature(n);
    // Sizes just below, at and above 16 and 2048, with others between; over 44100 samples the
    // whole list comes round three times.
    const int pieces[] = {1, 15, 16, 17, 1024, 2047, 2048, 2049, 301, 7000};
    for (int pos = 0, step = 0; pos < n; ++step) {
        const int count = std::min(pieces[step % 10], n - pos);
        block.HilbertBlock(in.data() + pos, blockInPhase.data() + pos, blockQuadrature.data() + pos,
                           count);
        pos += count;
        // A single-sample call after each block checks that both forms keep the same history and
        // can be mixed. The guard covers a last block that ends the input.
        if (pos < n) {
            blockQuadrature[pos] = block.Hilbert(in[pos], blockInPhase[pos]);
            ++pos;
        }
    }
    for (int i = 0; i < n; ++i) {
        ASSERT_EQ(blockQuadrature[i], quadrature[i]) << i;
        ASSERT_EQ(blockInPhase[i], inPhase[i]) << i;
    }
}

// The integer results are too coarse to show a changed rounding of the sums
// (the test above does); this one shows the clock, drift and fading taken in
// the same sequence.
TEST_F(CSsbShifterTest, BlockFormsGiveTheSameSamples) {
    const std::vector<double> in = VariedInput(4 * 11025);
    const int n = static_cast<int>(in.size());
    auto character = [](CSsbShifter& shifter) {
        shifter.Reset();
        shifter.SetOffset(-370);
        shifter.SetDrift(230);
        // Seeding right before SetFading gives both shifters the same fade.
        SeedRandom(1714000002u);  // depth 0.23, a slow fade at 0.7 Hz
        shifter.SetFading(80);
    };

    CSsbShifter plain;
    character(plain);
    // These start values make the clocks wrap inside a block further down: the sample clock after
    // 2025 samples, in the block of 2047, and the fade clock after 1025, in the block of 1024.
    SetClock(g_sampleClock, 9000);
    SetClock(g_fadeClock, 10000);
    std::vector<int> expected(n), expectedFade(n);
    for (int i = 0; i < n; ++i) expected[i] = plain.Process(in[i]);
    for (int i = 0; i < n; ++i) expectedFade[i] = plain.ProcessFadeOnly(in[i]);
    const int sampleClockAfter = g_sampleClock.load();
    const int fadeClockAfter = g_fadeClock.load();

    CSsbShifter block;
    character(block);
    SetClock(g_sampleClock, 9000);
    SetClock(g_fadeClock, 10000);
    std::vector<std::int16_t> out(n), outFade(n);
    const int pieces[] = {1, 15, 16, 17, 1024, 2047, 2048, 2049, 301, 7000};
    for (int pos = 0, step = 0; pos < n; ++step) {
        const int count = std::min(pieces[step % 10], n - pos);
        block.ProcessBlock(in.data() + pos, out.data() + pos, count);
        pos += count;
        if (pos < n) {
            out[pos] = static_cast<std::int16_t>(block.Process(in[pos]));
            ++pos;
        }
    }
    for (int pos = 0, step = 0; pos < n; ++step) {
        const int count = std::min(pieces[(step + 3) % 10], n - pos);
        block.ProcessFadeOnlyBlock(in.data() + pos, outFade.data() + pos, count);
        pos += count;
    }
    for (int i = 0; i < n; ++i) ASSERT_EQ(out[i], expected[i]) << i;
    for (int i = 0; i < n; ++i) ASSERT_EQ(outFade[i], expectedFade[i]) << i;
    EXPECT_EQ(block.Offset(), plain.Offset());
    EXPECT_EQ(g_sampleClock.load(), sampleClockAfter);
    EXPECT_EQ(g_fadeClock.load(), fadeClockAfter);
}

TEST_F(CSsbShifterTest, NotReadyWithoutMemory) {
    for (int failing : {1, 2}) {
        // Makes the first, then the second, nothrow array allocation fail. The call with 0 right
        // after construction ends this before the test macros run; the constructor must report the
        // failure through IsReady.
        FailNothrowArrayAllocation(failing);
        CSsbShifter shifter;
        FailNothrowArrayAllocation(0);
        EXPECT_EQ(shifter.IsReady(), 0) << failing;
    }
}
