// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "dsp/CStaticCrashes.h"
#include "support/AllocationCounter.h"
#include "support/CrashMeasures.h"
#include "support/SignalMeasures.h"

namespace {

// Renders static from seeded generators and measures it statistically: crash rate and decay times,
// peak levels and spectrum, then repeatability, allocation and clipping. The first two tests go
// through Render, which feeds a zeroed buffer to the generator in blocks; the last calls AddTo
// directly with one large block. Seeds are fixed, so the tolerances judge the same draws on each
// run.
constexpr int kRate = 11025;
constexpr double kLoudest = 4000;

// With drawn set, that generator makes the samples and seed and perSecond have no effect on them;
// the caller can then query its state. The last block may be short: 60 s is 661500 samples, which
// leaves 124 after 5167 blocks of 128.
std::vector<std::int16_t> Render(std::uint64_t seed, double perSecond, int seconds,
                                 CStaticCrashes* drawn = nullptr) {
    CStaticCrashes own(seed, perSecond, kLoudest);
    CStaticCrashes& qrn = drawn ? *drawn : own;
    EXPECT_TRUE(qrn.IsReady());
    std::vector<std::int16_t> v(seconds * kRate);
    for (size_t i = 0; i < v.size(); i += 128)
        qrn.AddTo(v.data() + i, static_cast<int>(std::min<size_t>(128, v.size() - i)));
    return v;
}

TEST(CStaticCrashes, RateAndDecayOfAMinuteOfStaticAreTheSettings) {
    struct Case {
        std::uint64_t seed;
        double perSecond;
    };
    for (const Case c :
         {Case{1, 2.0}, Case{77, 2.0}, Case{2024, 2.0}, Case{5, 1.0}, Case{6, 1.5}}) {
        SCOPED_TRACE("seed " + std::to_string(c.seed) + ", " + std::to_string(c.perSecond) + "/s");
        CStaticCrashes qrn(c.seed, c.perSecond, kLoudest);
        // Passing qrn in lets its Count be compared with the crashes found in the very samples it
        // made.
        const Crashes found = FindCrashes(Render(c.seed, c.perSecond, 60, &qrn), kLoudest);
        const double rate = found.onsets.size() / 60.0;
        EXPECT_NEAR(rate, c.perSecond, 0.1 * c.perSecond);
        // Found as they were drawn, not merely at the right rate.
        EXPECT_NEAR(static_cast<double>(found.onsets.size()), qrn.Count(), 0.05 * qrn.Count());
        // Decay time constants drawn evenly over 20..200 ms: their mean and
        // their spread.
        ASSERT_GT(found.decays.size(), found.onsets.size() / 2);
        std::vector<double> d = found.decays;
        std::sort(d.begin(), d.end());
        double mean = 0;
        for (double x : d) mean += x;
        mean /= d.size();
        const double expected =
            (CStaticCrashes::kShortestDecay + CStaticCrashes::kLongestDecay) / 2;
        EXPECT_NEAR(mean, expected, 0.1 * expected);
        RecordProperty("seed_" + std::to_string(c.seed) + "_rate_and_decay",
                       std::to_string(rate) + " " + std::to_string(mean));
        // Tenth and ninetieth percentiles of an even spread: 20 + 0.1 * 180 = 38 ms and 20 + 0.9 *
        // 180 = 182 ms. A mean alone would also pass if all decays were equal.
        EXPECT_NEAR(d[d.size() / 10], 0.038, 0.012);
        EXPECT_NEAR(d[d.size() * 9 / 10], 0.182, 0.025);
    }
}

TEST(CStaticCrashes, PeaksSpreadOverTwentyDbAndStayInThePassband) {
    const std::vector<std::int16_t> v = Render(3, 2.0, 60);
    // The loudest 5 ms of each second: the crash peaks.
    std::vector<double> peaks;
    for (int s = 0; s < 60; ++s) {
        double best = 0;
        // 55 samples are 5 ms at 11025 Hz; 200 whole windows fit in a second and its last 25
        // samples are skipped.
        for (int a = s * kRate; a + 55 <= (s + 1) * kRate; a += 55)
            best = std::max(best, RmsBetween(v, a, a + 55));
        peaks.push_back(20 * std::log10(best / kLoudest));
    }
    std::sort(peaks.begin(), peaks.end());
    EXPECT_GT(peaks.back(), -3.0);
    EXPECT_LT(peaks.back(), 3.0);
    EXPECT_LT(peaks.front(), -12.0);
    EXPECT_GT(peaks.front(), -24.0);
    // Band-limited like the receiver: little below 200 Hz and above 3 kHz.
    double inBand = 0, low = 0, high = 0;
    for (int s = 0; s < 60; s += 6) {
        inBand += BandPower(v, s * kRate, 4096, 300, 2700);
        low += BandPower(v, s * kRate, 4096, 0, 150);
        high += BandPower(v, s * kRate, 4096, 3100, 5512);
    }
    EXPECT_LT(low, 0.01 * inBand);
    EXPECT_LT(high, 0.01 * inBand);
}

TEST(CStaticCrashes, TheSameSeedGivesTheSameStaticAndAddingAllocatesNothing) {
    CStaticCrashes a(42, 2.0, kLoudest), b(42, 2.0, kLoudest), c(43, 2.0, kLoudest);
    std::vector<std::int16_t> va(40000), vb(40000), vc(40000);
    // Read after the buffers and generators exist, so only allocations made by AddTo can change
    // the count.
    const std::uint64_t before = AllocationsOnThisThread();
    a.AddTo(va.data(), 40000);
    b.AddTo(vb.data(), 40000);
    c.AddTo(vc.data(), 40000);
    EXPECT_EQ(AllocationsOnThisThread(), before);
    EXPECT_EQ(va, vb);
    EXPECT_NE(va, vc);
    // Added to a loud block, it clips at full scale instead of wrapping.
    std::vector<std::int16_t> loud(40000, 32000), alone(40000, 0);
    CStaticCrashes d(42, 2.0, kLoudest), e(42, 2.0, kLoudest);
    d.AddTo(loud.data(), 40000);
    e.AddTo(alone.data(), 40000);
    int clipped = 0;
    for (size_t i = 0; i < loud.size(); ++i) {
        // The sum is taken in int, so it cannot wrap: 32000 + 1000 is expected as 32767. The
        // tolerance of 1 leaves room for rounding.
        ASSERT_NEAR(loud[i], std::min(32767, 32000 + alone[i]), 1) << i;
        clipped += loud[i] == 32767;
    }
    // Proves that the limit was really reached.
    EXPECT_GT(clipped, 0);
}

}  // namespace
