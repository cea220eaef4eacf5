// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>

#include "takes/CTakeShaper.h"

namespace {

// Feeds synthetic takes, a tone over noise, to CTakeShaper and checks where it finds the sound,
// how it cuts and how it scales. FindSound gives the bounds of the sound, and Shape's result is
// those bounds widened by the margins and brought to the target peak. Trim and Normalise are also
// checked on their own. Positions are mostly multiples of kRate, so kRate / 2 means half a second.
constexpr std::size_t kRate = CTakeShaper::kRate;

// A take: background noise of the given level throughout, a 700 Hz tone of
// the given amplitude from toneBegin to toneEnd (samples).
std::vector<std::int16_t> Take(std::size_t count, int noise, std::size_t toneBegin,
                               std::size_t toneEnd, int tone) {
    // The fixed seed repeats the same noise on every run, so a check close to its limit does not
    // pass once and fail the next time.
    std::mt19937 random(5);
    std::uniform_int_distribution<int> hiss(-noise, noise);
    std::vector<std::int16_t> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        double x = noise > 0 ? hiss(random) : 0;
        if (i >= toneBegin && i < toneEnd) x += tone * std::sin(2.0 * M_PI * 700.0 * i / kRate);
        // The cast does not clamp, so noise and tone together must fit 16 bits; the loudest case
        // here reaches at most 30000 + 200 = 30200.
        samples[i] = static_cast<std::int16_t>(std::lround(x));
    }
    return samples;
}

int Peak(const std::vector<std::int16_t>& samples) {
    int peak = 0;
    // Widened to int first, because the magnitude of -32768 does not fit 16 bits.
    for (std::int16_t x : samples) peak = std::max(peak, std::abs(int(x)));
    return peak;
}

}  // namespace

TEST(CTakeShaperTest, TrimsToWhatWasSaidWithATenthOfASecondEachSide) {
    struct Case {
        const char* name;
        int noise;
        std::size_t toneBegin, toneEnd;
        int tone;
    };
    const Case cases[] = {
        {"quiet room", 0, kRate, 2 * kRate, 3000},
        {"hiss 30 dB below", 100, kRate / 2, 2 * kRate, 3000},
        {"loud call", 200, 8000, 20000, 30000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::int16_t> take =
            Take(3 * kRate, c.noise, c.toneBegin, c.toneEnd, c.tone);
        std::size_t begin = 0, end = 0;
        ASSERT_TRUE(CTakeShaper::FindSound(take.data(), take.size(), begin, end));
        // Found within a couple of tone periods (16 samples) of where it is.
        EXPECT_NEAR(double(begin), double(c.toneBegin), 16.0);
        EXPECT_NEAR(double(end), double(c.toneEnd), 16.0);

        std::vector<std::int16_t> out;
        ASSERT_EQ(CTakeShaper::Shape(take.data(), take.size(), out), CTakeShaper::Result::kShaped);
        // The end is exclusive, so end - begin is the length of the sound. Both margins count in
        // full because these tones lie further than a margin from either end of the take.
        EXPECT_EQ(out.size(), end - begin + 2 * CTakeShaper::kMarginSamples);
        EXPECT_EQ(Peak(out), CTakeShaper::kTargetPeak);
        // The margins hold the background, scaled; the sound starts after them.
        const double gain = double(CTakeShaper::kTargetPeak) / c.tone;
        // Stops 16 samples short of the margin: the sound may be found that much late, which would
        // leave some tone in the margin's tail.
        std::vector<std::int16_t> lead(out.begin(), out.begin() + CTakeShaper::kMarginSamples - 16);
        // For noise 100 and tone 3000 the gain is 16384 / 3000, about 5.46, so the lead may reach
        // about 546, plus 1 for rounding.
        EXPECT_LE(Peak(lead), c.noise * gain + 1);
    }
}

TEST(CTakeShaperTest, MarginsStopAtTheEndsOfTheTake) {
    // Sound closer to the ends than the margin: the whole take is kept.
    const std::vector<std::int16_t> take = Take(2 * kRate, 0, 700, 2 * kRate - 700, 8000);
    std::vector<std::int16_t> out;
    ASSERT_EQ(CTakeShaper::Shape(take.data(), take.size(), out), CTakeShaper::Result::kShaped);
    EXPECT_EQ(out.size(), take.size());
    // Only 10 samples precede the sound, so the front margin is cut at sample 0, while the back
    // margin fits whole.
    EXPECT_EQ(CTakeShaper::Trim(take.data(), take.size(), 10, 20).size(),
              20 + CTakeShaper::kMarginSamples);
}

TEST(CTakeShaperTest, RefusesTakesWithNothingAboveTheBackground) {
    struct Case {
        const char* name;
        std::vector<std::int16_t> take;
        CTakeShaper::Result result;
    };
    // A single loud sample in silence: a high peak is not enough, the sound must also last.
    std::vector<std::int16_t> click(2 * kRate, 0);
    click[kRate] = 20000;
    // Loudness alone does not save a take: steady hiss or a steady tone has no quieter stretch to
    // stand out from. In the 6 dB row, tone and hiss together have an RMS of about 1146 against
    // 577 for the hiss alone, a factor of two.
    const Case cases[] = {
        {"no samples", {}, CTakeShaper::Result::kEmpty},
        {"digital silence", std::vector<std::int16_t>(2 * kRate, 0),
         CTakeShaper::Result::kNothingSaid},
        {"steady hiss", Take(2 * kRate, 3000, 0, 0, 0), CTakeShaper::Result::kNothingSaid},
        {"a steady tone throughout", Take(2 * kRate, 0, 0, 2 * kRate, 5000),
         CTakeShaper::Result::kNothingSaid},
        {"hum below the floor", Take(2 * kRate, 0, kRate / 2, kRate, 20),
         CTakeShaper::Result::kNothingSaid},
        {"a click", click, CTakeShaper::Result::kNothingSaid},
        {"a call 6 dB over hiss", Take(2 * kRate, 1000, kRate / 2, kRate, 1400),
         CTakeShaper::Result::kNothingSaid},
        {"a call 20 dB over hiss", Take(2 * kRate, 300, kRate / 2, kRate, 3000),
         CTakeShaper::Result::kShaped},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The 7 is a marker that shows whether a refused take left the output alone.
        std::vector<std::int16_t> out = {7};
        EXPECT_EQ(CTakeShaper::Shape(c.take.data(), c.take.size(), out), c.result);
        if (c.result != CTakeShaper::Result::kShaped) {
            EXPECT_EQ(out, std::vector<std::int16_t>{7});
        }
    }
}

TEST(CTakeShaperTest, NormaliseBringsThePeakToMinusSixDecibels) {
    // The peak is 400, so the gain is 16384 / 400 = 40.96 and 100 becomes 4096.
    std::vector<std::int16_t> quiet = {0, 100, -400, 200};
    CTakeShaper::Normalise(quiet);
    EXPECT_EQ(quiet, (std::vector<std::int16_t>{0, 4096, -16384, 8192}));
    // Loud takes are turned down too: the peak is 32768, the gain 0.5, and 32767 gives 16383.5,
    // rounded to 16384.
    std::vector<std::int16_t> clipped = {32767, -32768, 0};
    CTakeShaper::Normalise(clipped);
    EXPECT_EQ(clipped, (std::vector<std::int16_t>{16384, -16384, 0}));
    // A peak of 0 gives no usable gain, so silence must come back unchanged.
    std::vector<std::int16_t> silent(5, 0);
    CTakeShaper::Normalise(silent);
    EXPECT_EQ(silent, std::vector<std::int16_t>(5, 0));
}
