// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "dsp/CReceiverStage.h"
#include "support/AllocationCounter.h"
#include "support/SignalMeasures.h"

namespace {

constexpr double kRate = 11025.0;
constexpr double kPi = 3.14159265358979323846;

std::vector<std::int16_t> Tone(double hz, double amplitude, int n, int start = 0) {
    std::vector<std::int16_t> v(n);
    for (int i = 0; i < n; ++i)
        v[i] = static_cast<std::int16_t>(amplitude * std::sin(2 * kPi * hz * (start + i) / kRate));
    return v;
}

std::vector<std::int16_t> WhiteNoise(int n, int amplitude, unsigned seed) {
    std::mt19937 gen(seed);
    std::uniform_int_distribution<int> d(-amplitude, amplitude);
    std::vector<std::int16_t> v(n);
    for (auto& s : v) s = static_cast<std::int16_t>(d(gen));
    return v;
}

// Runs samples through the stage in device-sized blocks.
void RunStage(CReceiverStage& stage, std::vector<std::int16_t>& samples, size_t block = 256) {
    for (size_t i = 0; i < samples.size(); i += block)
        stage.Process(samples.data() + i, std::min(block, samples.size() - i));
}

TEST(CReceiverStage, NeutralSettingsPassEverySampleUntouched) {
    CReceiverStage stage;
    ASSERT_TRUE(stage.IsReady());
    std::vector<std::int16_t> input = WhiteNoise(20000, 32768, 3);
    input[5] = -32768;
    input[6] = 32767;
    std::vector<std::int16_t> out = input;
    RunStage(stage, out, 64);
    EXPECT_EQ(out, input);

    // Away from neutral and back: once the fade is over the sound is again
    // the input itself.
    stage.SetGainDb(-3);
    std::vector<std::int16_t> away = WhiteNoise(4000, 20000, 4);
    RunStage(stage, away, 64);
    stage.SetGainDb(0);
    std::vector<std::int16_t> back = WhiteNoise(8000, 32768, 5);
    std::vector<std::int16_t> heard = back;
    RunStage(stage, heard, 64);
    for (size_t i = CReceiverStage::kFadeSamples + 64; i < back.size(); ++i)
        ASSERT_EQ(heard[i], back[i]) << i;
}

TEST(CReceiverStage, RitMovesASteadyToneByItsShift) {
    for (int rit : {-700, -300, -10, 10, 300, 1000, 1500}) {
        CReceiverStage stage;
        stage.SetRit(rit);
        std::vector<std::int16_t> v = Tone(1000, 8000, 3 * 11025);
        RunStage(stage, v);
        const double hz = ToneFrequency(v, 11025, v.size());
        EXPECT_NEAR(hz, 1000 + rit, 1.0) << "RIT " << rit;
        // The tone keeps its level: only the frequency moves.
        EXPECT_NEAR(RmsBetween(v, 11025, v.size()), 8000 / std::sqrt(2.0), 60) << "RIT " << rit;
    }
}

TEST(CReceiverStage, ToneShiftedBelowZeroIsTheOtherSidebandAndGone) {
    CReceiverStage stage;
    stage.SetRit(-1500);
    std::vector<std::int16_t> v = Tone(1000, 8000, 2 * 11025);
    RunStage(stage, v);
    // A plain shifter would fold it back to 500 Hz at full level.
    EXPECT_LT(RmsBetween(v, 11025, v.size()), 8000 / std::sqrt(2.0) / 100);
}

TEST(CReceiverStage, RitMovesWithoutAClick) {
    CReceiverStage stage;
    const double amplitude = 10000;
    std::vector<std::int16_t> v = Tone(800, amplitude, 3 * 11025);
    const int steps[] = {300, -300, 1500, -1500, 0, 10};
    size_t pos = 0;
    for (int rit : steps) {
        stage.SetRit(rit);
        stage.Process(v.data() + pos, 2000);
        pos += 2000;
    }
    // The steepest a sine up to 2300 Hz of this amplitude can move per sample.
    const double limit = 2 * kPi * 2300 * amplitude / kRate * 1.05;
    for (size_t i = CReceiverStage::kFadeSamples; i < pos; ++i)
        ASSERT_LE(std::abs(v[i] - v[i - 1]), limit) << i;
}

TEST(CReceiverStage, GainOfMinusSixDecibelsHalvesTheRms) {
    std::vector<std::int16_t> a = Tone(600, 6000, 2 * 11025);
    std::vector<std::int16_t> b = Tone(1700, 5000, 2 * 11025);
    std::vector<std::int16_t> input(a.size());
    for (size_t i = 0; i < a.size(); ++i) input[i] = static_cast<std::int16_t>(a[i] + b[i]);
    CReceiverStage stage;
    stage.SetGainDb(-6);
    std::vector<std::int16_t> out = input;
    RunStage(stage, out);
    const double ratio = RmsBetween(out, 5000, out.size()) / RmsBetween(input, 5000, input.size());
    EXPECT_NEAR(ratio, 0.5, 0.005);
}

TEST(CReceiverStage, LoudSoundIsLimitedSoftlyNeverWrappedOrClipped) {
    CReceiverStage stage;
    stage.SetGainDb(12);
    std::vector<std::int16_t> input = Tone(500, 20000, 2 * 11025);
    std::vector<std::int16_t> out = input;
    RunStage(stage, out);
    const int delay = CReceiverStage::kDelay;
    int atFullScale = 0;
    double peak = 0;
    for (size_t i = 8000; i < out.size(); ++i) {
        const int x = input[i - delay];
        // No wrap: the sign follows the input.
        if (std::abs(x) > 2000) {
            ASSERT_EQ(x > 0, out[i] > 0) << i;
        }
        if (std::abs(out[i]) >= 32700) ++atFullScale;
        peak = std::max(peak, std::fabs(double(out[i])));
    }
    // The limiter uses the whole range, but a sine stays round: a hard clip
    // would hold about three quarters of this one at full scale.
    EXPECT_GT(peak, 30000);
    EXPECT_LT(atFullScale, int((out.size() - 8000) * 0.1));
    // Steady on a steady tone: the ratio of output to input follows the sine.
    double worst = 0;
    for (size_t i = 8000; i < out.size(); ++i) {
        const double expected = input[i - delay] * (double(peak) / 20000);
        worst = std::max(worst, std::fabs(out[i] - expected));
    }
    EXPECT_LT(worst, 0.03 * 32767);
}

TEST(CReceiverStage, GainBelowFullScaleIsNotLimited) {
    CReceiverStage stage;
    stage.SetGainDb(12);
    std::vector<std::int16_t> input = Tone(1000, 7000, 11025);
    std::vector<std::int16_t> out = input;
    RunStage(stage, out);
    const double gain = std::pow(10.0, 12.0 / 20);
    for (size_t i = 5000; i < out.size(); ++i)
        ASSERT_NEAR(out[i], input[i - CReceiverStage::kDelay] * gain, 10) << i;
}

TEST(CReceiverStage, HissIsSteadyWithoutGapsOverSilenceAndRitChanges) {
    CReceiverStage stage;
    stage.SetReferenceLevel(3000);
    stage.SetHiss(true, -20);  // an RMS of 300
    std::vector<std::int16_t> v(6 * 11025, 0);
    for (size_t pos = 0; pos < v.size(); pos += 64) {
        if (pos % 11025 < 64) stage.SetRit(int(pos / 11025) * 200 - 500);
        stage.Process(v.data() + pos, std::min<size_t>(64, v.size() - pos));
    }
    int run = 0, longest = 0;
    for (size_t i = 2 * CReceiverStage::kFadeSamples; i < v.size(); ++i) {
        run = v[i] == 0 ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    EXPECT_LT(longest, 32);
    // Every tenth of a second as loud as the next.
    for (size_t from = 2205; from + 1102 <= v.size(); from += 1102)
        ASSERT_NEAR(RmsBetween(v, from, from + 1102), 300, 45) << from;
}

TEST(CReceiverStage, FilterTakesWhiteNoiseOutsideItsBandDownByThirtyDecibels) {
    CReceiverStage stage;
    stage.SetFilter(true, 300, 2700);
    const std::vector<std::int16_t> input = WhiteNoise(16384 + 4096, 8000, 9);
    std::vector<std::int16_t> out = input;
    RunStage(stage, out);
    const int n = 4096;
    const size_t from = 4096 + CReceiverStage::kDelay;
    const size_t inFrom = 4096;
    struct Band {
        double lo, hi;
        double minDb;
    } bands[] = {{0, 150, 30}, {3100, 5512, 30}};
    for (const Band& b : bands) {
        const double in = BandPower(input, inFrom, n, b.lo, b.hi);
        const double heard = BandPower(out, from, n, b.lo, b.hi);
        EXPECT_GT(10 * std::log10(in / heard), b.minDb) << b.lo << ".." << b.hi;
    }
    // In the band it passes the noise as it is.
    const double in = BandPower(input, inFrom, n, 500, 2500);
    const double heard = BandPower(out, from, n, 500, 2500);
    EXPECT_NEAR(10 * std::log10(heard / in), 0, 0.5);
}

TEST(CReceiverStage, FilterEdgesAndSwitchesMoveWithoutAClick) {
    CReceiverStage stage;
    const double amplitude = 10000;
    std::vector<std::int16_t> v = Tone(1000, amplitude, 12 * 2000);
    struct Step {
        bool on;
        int lo, hi;
        double gainDb;
    } steps[] = {{true, 300, 2700, 0},  {true, 500, 1800, 0},  {true, 100, 3200, 6},
                 {false, 100, 3200, 6}, {false, 100, 3200, 0}, {true, 400, 2000, -10}};
    size_t pos = 0;
    for (const Step& s : steps) {
        stage.SetFilter(s.on, s.lo, s.hi);
        stage.SetGainDb(s.gainDb);
        stage.Process(v.data() + pos, 2000);
        pos += 2000;
    }
    // Leaving neutral fades the untouched tone into the receiver's, which
    // lags it: the two together may move twice as fast as one.
    const double limit = 2 * 2 * kPi * 1000 * amplitude * 2 / kRate * 1.05;
    for (size_t i = 1; i < pos; ++i) ASSERT_LE(std::abs(v[i] - v[i - 1]), limit) << i;
}

TEST(CReceiverStage, AgcPullsTheNoiseDownUnderALoudCallerAndLetsItBackOverTheRelease) {
    for (double release : {0.2, 0.8, 2.0}) {
        SCOPED_TRACE("release " + std::to_string(release));
        CReceiverStage stage;
        stage.SetAgc(true, release);
        // Band noise, a loud caller over it for half a second, the noise alone again.
        const int quiet = static_cast<int>(2 * kRate);
        const int loud = static_cast<int>(0.5 * kRate);
        const int after = static_cast<int>(6 * release * kRate);
        std::vector<std::int16_t> input = WhiteNoise(quiet + loud + after, 1500, 8);
        const std::vector<std::int16_t> caller = Tone(800, 16000, loud, quiet);
        for (int i = 0; i < loud; ++i)
            input[quiet + i] = static_cast<std::int16_t>(input[quiet + i] + caller[i]);
        std::vector<std::int16_t> v = input;
        RunStage(stage, v);
        // The gain in 20 ms frames: the output (which lags the receiver's
        // delay) over the input.
        constexpr int kLag = CReceiverStage::kDelay;
        auto gainAt = [&](int from) {
            return RmsBetween(v, from + kLag, from + kLag + 220) / RmsBetween(input, from, from + 220);
        };
        const double before = gainAt(quiet - 2205);
        const double under = gainAt(quiet + loud - 220);
        // Under the caller the whole sound is brought to the target: the
        // noise drops by his level over its own.
        EXPECT_LT(20 * std::log10(under / before), -12.0);
        // Back up: the detector falls by 1/e in the release time.
        const double g0 = gainAt(quiet + loud + 110);
        const double gEnd = gainAt(quiet + loud + after - 2205);
        EXPECT_NEAR(gEnd, before, 0.1 * before);
        const double d0 = 1 / g0, dEnd = 1 / gEnd;
        int at = -1;
        for (int f = quiet + loud + 110; f + kLag + 220 < static_cast<int>(v.size()); f += 55) {
            if (1 / gainAt(f) - dEnd <= (d0 - dEnd) * std::exp(-1.0)) {
                at = f;
                break;
            }
        }
        ASSERT_GT(at, 0);
        EXPECT_NEAR((at + 110 - (quiet + loud)) / kRate, release, 0.1 * release);
        RecordProperty("noise_back_s_at_" + std::to_string(release),
                       std::to_string((at + 110 - (quiet + loud)) / kRate));
    }
}

TEST(CReceiverStage, ProcessingAllocatesNothing) {
    CReceiverStage stage;
    std::vector<std::int16_t> v = WhiteNoise(64 * 400, 10000, 1);
    const std::uint64_t before = AllocationsOnThisThread();
    for (size_t pos = 0; pos < v.size(); pos += 64) {
        const int k = int(pos / 64);
        stage.SetRit((k % 7) * 100 - 300);
        stage.SetGainDb(k % 5 - 2);
        stage.SetHiss(k % 3 != 0, -30);
        stage.SetFilter(k % 4 != 0, 200 + k % 3 * 100, 2400 + k % 2 * 300);
        stage.SetAgc(k % 6 < 3, 0.2 + k % 4 * 0.5);
        stage.Process(v.data() + pos, 64);
    }
    stage.Restart();
    EXPECT_EQ(AllocationsOnThisThread(), before);
    // The count does see an allocation.
    auto probe = std::make_unique<int>(1);
    EXPECT_EQ(AllocationsOnThisThread(), before + 1);
}

}  // namespace
