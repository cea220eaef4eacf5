// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "speech/CCallAudioShaper.h"

namespace {

// Feeds made-up tones at this rate to CCallAudioShaper and measures what it returns at its own
// lower rate. Tones() builds the input, with silence around the sound where a test needs it;
// Amplitude() and Peak() measure the output. Each test uses a new shaper, and WasCut() is asked
// only after Shape(), as it tells about that sound.
constexpr int kSpeechRate = 22050;

// Silence, then tones (frequency, amplitude) for the given seconds, then silence.
std::vector<short> Tones(double lead, double seconds, double tail,
                         std::vector<std::pair<double, double>> tones) {
    // Durations become whole samples by truncation: half a second of lead is 11025 zeros.
    const size_t nLead = static_cast<size_t>(lead * kSpeechRate);
    const size_t nSound = static_cast<size_t>(seconds * kSpeechRate);
    std::vector<short> out(nLead + nSound + static_cast<size_t>(tail * kSpeechRate), 0);
    for (size_t i = 0; i < nSound; ++i) {
        double x = 0;
        for (auto [f, a] : tones) x += a * std::sin(2 * M_PI * f * i / kSpeechRate);
        // The amplitudes must add up to no more than 32767 to fit a short. The loudest input here
        // is two tones of 8000, at most 16000.
        out[nLead + i] = static_cast<short>(x);
    }
    return out;
}

// Amplitude of one frequency in the samples (Goertzel).
double Amplitude(const std::vector<int16_t>& s, double f, int rate) {
    const double w = 2 * M_PI * f / rate;
    double re = 0, im = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        re += s[i] * std::cos(w * i);
        im += s[i] * std::sin(w * i);
    }
    // A sine of amplitude A over N samples sums to about A * N / 2 against a matching wave, hence
    // the factor 2 / N. Combining the sine and cosine sums makes the phase irrelevant. The samples
    // must not be empty.
    return 2 * std::hypot(re, im) / s.size();
}

int Peak(const std::vector<int16_t>& s) {
    int peak = 0;
    // Widened to int first, because the magnitude of -32768 does not fit in 16 bits.
    for (int16_t x : s) peak = std::max(peak, std::abs(int(x)));
    return peak;
}

}  // namespace

TEST(CCallAudioShaperTest, ConvertsTrimsAndNormalises) {
    CCallAudioShaper shaper;
    const std::vector<short> in = Tones(0.5, 2.0, 0.7, {{440, 3000}});
    std::vector<int16_t> out;
    std::string error;
    ASSERT_EQ(shaper.Shape(in.data(), in.size(), kSpeechRate, out, error), 1) << error;

    // Two seconds at 11025 Hz, plus at most the margins kept at the ends.
    EXPECT_GE(out.size(), 22050u - 20);
    // Two seconds are 22050 samples, so the upper limit of 22290 allows 120 samples, about 11 ms,
    // at each end. The 1.2 seconds of silence must be gone.
    EXPECT_LE(out.size(), 22050u + 2 * 120);
    EXPECT_EQ(Peak(out), CCallAudioShaper::kTargetPeak);
    EXPECT_NEAR(Amplitude(out, 440, CCallAudioShaper::kRate), CCallAudioShaper::kTargetPeak,
                CCallAudioShaper::kTargetPeak * 0.05);
    EXPECT_FALSE(shaper.WasCut());
}

TEST(CCallAudioShaperTest, NothingAboveTheNewNyquistFoldsBack) {
    CCallAudioShaper shaper;
    // 8 kHz cannot be held at 11025 Hz; a plain resampler would fold it to 3025 Hz.
    const std::vector<short> in = Tones(0, 1.0, 0, {{1000, 8000}, {8000, 8000}});
    std::vector<int16_t> out;
    std::string error;
    ASSERT_EQ(shaper.Shape(in.data(), in.size(), kSpeechRate, out, error), 1) << error;
    const double wanted = Amplitude(out, 1000, CCallAudioShaper::kRate);
    const double folded = Amplitude(out, 3025, CCallAudioShaper::kRate);
    // Both tones go in equally loud, so the ratio shows the filtering alone: what lands at 11025 -
    // 8000 = 3025 Hz must be under 1% of the wanted tone.
    EXPECT_LT(folded, wanted * 0.01) << "wanted " << wanted << ", folded " << folded;
}

TEST(CCallAudioShaperTest, LongSoundIsCutAtTenSecondsWithoutAClick) {
    CCallAudioShaper shaper;
    const std::vector<short> in = Tones(0, 12.0, 0, {{300, 10000}});
    std::vector<int16_t> out;
    std::string error;
    ASSERT_EQ(shaper.Shape(in.data(), in.size(), kSpeechRate, out, error), 1) << error;
    EXPECT_TRUE(shaper.WasCut());
    EXPECT_EQ(out.size(), CCallAudioShaper::kMaxSamples);
    // One sample before the ten-second point, a 300 Hz tone stands at about 17% of its peak. A
    // last value within 1 of zero therefore needs a fade, not a bare cut.
    EXPECT_LE(std::abs(int(out.back())), 1);
    EXPECT_EQ(Peak(out), CCallAudioShaper::kTargetPeak);
}

TEST(CCallAudioShaperTest, SilenceAndNothingAreRefused) {
    CCallAudioShaper shaper;
    // The 7 is a marker: finding it at the end shows that neither refusal touched the caller's
    // samples.
    std::vector<int16_t> out = {7};
    std::string error;
    const std::vector<short> silence(kSpeechRate, 0);
    EXPECT_EQ(shaper.Shape(silence.data(), silence.size(), kSpeechRate, out, error), 0);
    // A null pointer is accepted with a count of zero and gives the same refusal as silence.
    EXPECT_EQ(shaper.Shape(nullptr, 0, kSpeechRate, out, error), 0);
    EXPECT_EQ(out, std::vector<int16_t>{7});
}
