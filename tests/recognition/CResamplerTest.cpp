// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "recognition/CResampler.h"
#include "support/AllocationCounter.h"

namespace {

// Feeds synthetic sines through a sample-rate converter and measures what comes out. Sine makes
// the input, Resample pushes it through in blocks of a chosen size and flushes the rest, and
// Amplitude reads the level of one frequency in the result. The tests judge length, level, folding
// of high tones, and whether block size or a preceding stream changes the output.
std::vector<std::int16_t> Sine(double f, int rate, double seconds, double amplitude) {
    std::vector<std::int16_t> s(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] =
            static_cast<std::int16_t>(std::lround(amplitude * std::sin(2 * M_PI * f * i / rate)));
    return s;
}

// Amplitude of one frequency over the samples from `from` on (Goertzel).
double Amplitude(const std::vector<std::int16_t>& s, double f, int rate, std::size_t from) {
    const double w = 2 * M_PI * f / rate;
    double re = 0, im = 0;
    for (std::size_t i = from; i < s.size(); ++i) {
        re += s[i] * std::cos(w * static_cast<double>(i));
        im += s[i] * std::sin(w * static_cast<double>(i));
    }
    // A sine of amplitude A correlates to A/2 per sample, so doubling the mean gives A back.
    // `from` must be below the size, as the unsigned difference is the divisor.
    return 2 * std::hypot(re, im) / static_cast<double>(s.size() - from);
}

std::vector<std::int16_t> Resample(CResampler& r, const std::vector<std::int16_t>& in,
                                   std::size_t block) {
    // Room for the input's output plus that of Taps() further samples, which leaves space for what
    // Flush adds; trimmed to the real count below.
    std::vector<std::int16_t> out(r.MaxOut(in.size()) +
                                  r.MaxOut(static_cast<std::size_t>(r.Taps())));
    std::size_t n = 0;
    // The last block may be short: 22050 samples in blocks of 480 end with one of 450. A block of
    // 0 would never advance.
    for (std::size_t at = 0; at < in.size(); at += block)
        n += r.Process(in.data() + at, std::min(block, in.size() - at), out.data() + n);
    n += r.Flush(out.data() + n);
    out.resize(n);
    return out;
}

TEST(CResamplerTest, KeepsATonesFrequencyAndLevelFromEachRate) {
    for (int rate : {48000, 44100, 22050, 11025, 8000, 16000}) {
        CResampler r(rate, 16000);
        const std::vector<std::int16_t> in = Sine(1000, rate, 1.0, 10000);
        const std::vector<std::int16_t> out = Resample(r, in, 480);
        // As many samples as the time takes at the new rate, give or take the filter.
        EXPECT_NEAR(static_cast<double>(out.size()), 16000.0, 2) << rate;
        // Starting at sample 400 skips the first 25 ms, where the filter is still filling.
        EXPECT_NEAR(Amplitude(out, 1000, 16000, 400), 10000, 200) << rate;
        EXPECT_LT(Amplitude(out, 1100, 16000, 400), 100) << rate;
    }
}

TEST(CResamplerTest, StopsWhatTheNewRateCannotCarry) {
    // 10 kHz at 44.1 kHz would fold to 6 kHz at 16 kHz.
    CResampler r(44100, 16000);
    const std::vector<std::int16_t> out = Resample(r, Sine(10000, 44100, 0.5, 10000), 1000);
    // The input's amplitude is 10000, so at most a hundredth of it may fold back.
    EXPECT_LT(Amplitude(out, 6000, 16000, 400), 100);
}

TEST(CResamplerTest, GivesTheSameWhateverTheBlocksAndAllocatesNothing) {
    const std::vector<std::int16_t> in = Sine(440, 44100, 0.3, 12000);
    CResampler a(44100, 16000), b(44100, 16000);
    EXPECT_EQ(Resample(a, in, 1), Resample(b, in, 4410));
    // Reset by Flush: a second stream comes out as the first did.
    EXPECT_EQ(Resample(a, in, 7), Resample(b, in, 4410));
    // Allocated before the counter is read, so that only Process can change the count.
    std::vector<std::int16_t> out(a.MaxOut(1024));
    const std::uint64_t before = AllocationsOnThisThread();
    for (int i = 0; i < 10; ++i) a.Process(in.data(), 1024, out.data());
    EXPECT_EQ(AllocationsOnThisThread(), before);
}

}  // namespace
