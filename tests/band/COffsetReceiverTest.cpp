// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "band/COffsetReceiver.h"

namespace {

// Feeds synthetic sine tones at 11025 samples a second through a COffsetReceiver and judges what
// comes out by correlation and RMS. Hear resets and tunes the receiver, drops the settling time
// and returns one second of output; ToneLevel then looks for the tone at its own frequency plus
// the offset, and Rms shows whether anything else came along. The tuning step and the block test
// drive the receiver themselves, because state carried from one call to the next is what they
// check.
constexpr double kRate = 11025;

// Level of a tone of hz in x (its amplitude), by correlation.
double ToneLevel(const std::vector<double>& x, double hz) {
    // Over the full second that Hear returns, tones at whole hertz complete whole cycles, so one
    // does not leak into another's level. Over a short stretch the separation is coarser: 220
    // samples resolve only about 50 Hz.
    double c = 0, s = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        c += x[i] * std::cos(2 * M_PI * hz * i / kRate);
        s += x[i] * std::sin(2 * M_PI * hz * i / kRate);
    }
    // A sine of amplitude A over N samples sums to A*N/2, hence the factor 2/N; hypot makes the
    // result independent of the phase the filters add. x must not be empty.
    return 2 * std::hypot(c, s) / double(x.size());
}

double Rms(const std::vector<double>& x) {
    double sum = 0;
    for (double v : x) sum += v * v;
    return std::sqrt(sum / double(x.size()));
}

// One second of the receiver's output after it has settled.
std::vector<double> Hear(COffsetReceiver& rx, double df, const std::vector<double>& tones) {
    // The reset lets one receiver serve many cases without the tail of the last tone reaching the
    // next measurement.
    rx.Reset();
    rx.SetOffset(df);
    std::vector<double> out;
    const int settle = 2 * COffsetReceiver::kTaps;
    for (int i = 0; i < settle + int(kRate); ++i) {
        double x = 0;
        for (double hz : tones) x += std::sin(2 * M_PI * hz * i / kRate);
        const double y = rx.Process(x);
        if (i >= settle) out.push_back(y);
    }
    return out;
}

double Db(double ratio) { return 20 * std::log10(ratio); }

TEST(OffsetReceiver, OnFrequencyAToneComesThroughWhole) {
    COffsetReceiver rx;
    for (double hz : {400.0, 1000.0, 1800.0, 2500.0}) {
        const std::vector<double> y = Hear(rx, 0, {hz});
        EXPECT_NEAR(ToneLevel(y, hz), 1.0, 0.06) << hz;
        // A clean sine of amplitude 1 has an RMS of sqrt(0.5), so any further output would push
        // the figure up.
        EXPECT_NEAR(Rms(y), std::sqrt(0.5), 0.05) << hz << ": nothing else in the output";
    }
}

TEST(OffsetReceiver, OffByHundredsOfHertzAToneIsMovedHighOrLow) {
    COffsetReceiver rx;
    const struct {
        double tone, df, heard;
    } cases[] = {
        {1000, 500, 1500}, {1000, -500, 500}, {2000, -1500, 500},
        {700, 300, 1000},  {1500, 137, 1637},
    };
    for (const auto& c : cases) {
        const std::vector<double> y = Hear(rx, c.df, {c.tone});
        EXPECT_NEAR(ToneLevel(y, c.heard), 1.0, 0.06) << c.tone << " at " << c.df;
        EXPECT_LT(ToneLevel(y, c.tone), 0.01) << "the tone itself is gone";
    }
}

TEST(OffsetReceiver, ThreeKilohertzOffTheSpeechBandIsFortyDecibelsDown) {
    COffsetReceiver rx;
    // Speech-like: a spread of partials over the whole sideband.
    const std::vector<double> voice = {320, 560, 830, 1170, 1490, 1760, 2080, 2350, 2650};
    const double onFrequency = Rms(Hear(rx, 0, voice));
    // Nine partials of amplitude 1 give about sqrt(9 * 0.5) = 2.1. This guards the ratios below,
    // which mean nothing if the reference itself is weak.
    ASSERT_GT(onFrequency, 1.5);
    // At +3000 the lowest partial lands on 3320 Hz, at -3000 the highest on -350 Hz.
    for (double df : {3000.0, -3000.0, 3500.0, -4000.0, 6000.0}) {
        const double off = Rms(Hear(rx, df, voice));
        EXPECT_LT(Db(off / onFrequency), -40) << df << " Hz off: " << Db(off / onFrequency);
    }
    // The lower sideband is rejected, not folded back into the passband: a
    // station 1500 Hz below has his 600 Hz partial at -900 Hz, never at 900.
    const std::vector<double> y = Hear(rx, -1500, {600});
    EXPECT_LT(Db(ToneLevel(y, 900) / 1.0), -50);
    EXPECT_LT(Db(Rms(y) / std::sqrt(0.5)), -50);
    EXPECT_FALSE(rx.Audible(4000));
    EXPECT_TRUE(rx.Audible(-2500));
}

TEST(OffsetReceiver, ANarrowerPassbandCutsWhatLiesOutside) {
    COffsetReceiver rx(300, 1800);
    EXPECT_NEAR(ToneLevel(Hear(rx, 0, {1000}), 1000), 1.0, 0.06);
    EXPECT_LT(Db(ToneLevel(Hear(rx, 0, {2500}), 2500)), -40);
    // 500 Hz past the edge is still on the filter's skirt, so less is asked here than at 700 Hz.
    EXPECT_LT(Db(ToneLevel(Hear(rx, 0, {2300}), 2300)), -20);
}

TEST(OffsetReceiver, ATuningStepIsHeardWithinTenMilliseconds) {
    COffsetReceiver rx;
    std::vector<double> after;
    // The sample index lives outside run, so the sine's phase continues across the retuning and no
    // click is added by the input.
    int i = 0;
    auto run = [&](int n, std::vector<double>* keep) {
        for (int end = i + n; i < end; ++i) {
            const double y = rx.Process(std::sin(2 * M_PI * 1000 * i / kRate));
            if (keep) keep->push_back(y);
        }
    };
    run(2000, nullptr);
    rx.SetOffset(300);
    // The two filters' delay, 9 ms, then 20 ms heard.
    run(COffsetReceiver::kDelay, nullptr);
    run(220, &after);
    EXPECT_NEAR(ToneLevel(after, 1300), 1.0, 0.1);
    EXPECT_LT(ToneLevel(after, 1000), 0.05);
}

TEST(OffsetReceiver, BlocksGiveTheSameBitsAsSamples) {
    COffsetReceiver a, b;
    a.SetOffset(-420), b.SetOffset(-420);
    std::vector<double> in(1000), one(1000), block(1000);
    for (size_t i = 0; i < in.size(); ++i) in[i] = std::sin(0.3 * i) * 8000;
    for (size_t i = 0; i < in.size(); ++i) one[i] = a.Process(in[i]);
    b.ProcessBlock(in.data(), block.data(), 300);
    b.ProcessBlock(in.data() + 300, block.data() + 300, 700);
    // Exact equality of doubles: the uneven split at 300 also shows that filter and oscillator
    // state carry over between blocks.
    EXPECT_EQ(one, block);
}

}  // namespace
