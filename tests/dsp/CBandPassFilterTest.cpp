// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dsp/CBandPassFilter.h"
#include "dsp/FailingAllocation.h"

namespace {

// Checks an 81-tap symmetric filter against known coefficients, simple signals and its own
// sample-by-sample output. Coefficient takes the distance from the centre tap, so 0 is the middle
// and 40 either end. A filter keeps its input history between calls, which is why the tests use
// separate instances wherever two signals or two ways of calling are compared. Frequencies assume
// 11025 samples a second. Comparisons between two paths through the same arithmetic are exact,
// while those against rounded figures have a tolerance.
const double kPi = std::acos(-1.0);

// Does not reset the filter first, so the output starts from whatever history it already holds.
std::vector<double> Filter(CBandPassFilter& filter, const std::vector<double>& in) {
    std::vector<double> out;
    for (double x : in) out.push_back(filter.Process(x));
    return out;
}

std::vector<double> Sine(double hz, double amplitude, int n) {
    std::vector<double> s(n);
    for (int i = 0; i < n; ++i) s[i] = amplitude * std::sin(2 * kPi * hz * i / 11025);
    return s;
}

// A few seconds of input that exercises every tap: tones, steps and a
// pseudo-random hiss, at levels up to full scale and beyond.
std::vector<double> VariedInput(int n) {
    // The generator has a fixed seed and wraps in unsigned arithmetic, so equal lengths give equal
    // input on each call. Its top 24 bits become a value from -0.5 up to just under 0.5, hence
    // hiss within 15000 either way. The offset switches every 3000 samples, starting at -7000.25.
    std::vector<double> s(n);
    unsigned state = 12345;
    for (int i = 0; i < n; ++i) {
        state = state * 1103515245u + 12345u;
        const double hiss = static_cast<double>(state >> 8) / (1u << 24) - 0.5;
        s[i] = 20000 * std::sin(2 * kPi * 440 * i / 11025) * std::sin(i * 0.0003) +
               ((i / 3000) % 2 ? 9000.5 : -7000.25) + 30000 * hiss;
    }
    return s;
}

}  // namespace

TEST(CBandPassFilter, DesignedCoefficients) {
    CBandPassFilter filter;
    ASSERT_TRUE(filter.IsReady());
    const struct {
        int k;
        double value;
    } cases[] = {{0, 0.39894290208701194},  {1, 0.2746376366411531},   {2, 0.02664465154259661},
                 {3, -0.12035586629244306}, {4, -0.08999200104051049}, {40, 0.0}};
    for (const auto& c : cases) EXPECT_NEAR(filter.Coefficient(c.k), c.value, 1e-15) << c.k;
}

TEST(CBandPassFilter, ImpulseGivesTheCoefficientsOutermostFirst) {
    CBandPassFilter filter;
    filter.Reset();
    std::vector<double> in(120, 0.0);
    in[0] = 1.0;
    const std::vector<double> out = Filter(filter, in);
    // The lone 1.0 moves through the window one tap per sample: out[0] is Coefficient(40), out[40]
    // the centre value and out[80] Coefficient(40) again. From sample 81 it has left the window
    // and the output is zero.
    for (int n = 0; n < 81; ++n) EXPECT_EQ(out[n], filter.Coefficient(std::abs(40 - n))) << n;
    for (int n = 81; n < 120; ++n) EXPECT_EQ(out[n], 0.0) << n;
}

TEST(CBandPassFilter, ConstantSettlesAtTheDcGain) {
    CBandPassFilter filter;
    const std::vector<double> out = Filter(filter, std::vector<double>(200, 1000.0));
    // The 81st tap weighs nothing, so 80 samples fill the window.
    for (int n = 79; n < 200; ++n) EXPECT_NEAR(out[n], 39.44, 0.005) << n;
    // At sample 78 the tap at distance 39 still sees no input. Its weight times 1000 is the gap to
    // sample 79, so this shows that the window fills no earlier.
    EXPECT_GT(std::fabs(out[78] - out[79]), 0.01);
}

TEST(CBandPassFilter, PassesTheSpeechBandFortySamplesLate) {
    CBandPassFilter filter;
    const std::vector<double> in = Sine(1000, 10000, 2000);
    const std::vector<double> out = Filter(filter, in);
    double peak = 0;
    // Starting at 200 leaves out the first 80 samples, where the window is still filling and the
    // output is no steady sine yet.
    for (int n = 200; n < 2000; ++n) {
        peak = std::max(peak, std::fabs(out[n]));
        // 9988 / 10000 of the input of 40 samples earlier.
        EXPECT_NEAR(out[n], 0.9988 * in[n - 40], 2.0) << n;
    }
    EXPECT_NEAR(peak, 9988, 2.0);

    // A second filter, so that no tail of the 1000 Hz tone mixes into the 3000 Hz result. Under 10
    // out of 10000 is at least 60 dB down.
    CBandPassFilter stop;
    const std::vector<double> high = Filter(stop, Sine(3000, 10000, 2000));
    for (int n = 200; n < 2000; ++n) EXPECT_LT(std::fabs(high[n]), 10.0) << n;
}

TEST(CBandPassFilter, PassThroughLeavesSignalAndHistoryAlone) {
    CBandPassFilter filter;
    CBandPassFilter reference;
    const std::vector<double> in = VariedInput(300);
    for (int i = 0; i < 300; ++i) {
        const double odd = -123456.789 * (i + 1);
        // The large odd value goes in before each real sample. Had it entered the history, the
        // next Process would differ from the reference, which never sees it.
        EXPECT_EQ(filter.PassThrough(odd), odd);
        EXPECT_EQ(filter.Process(in[i]), reference.Process(in[i])) << i;
    }
}

TEST(CBandPassFilter, ResetForgetsEarlierInput) {
    CBandPassFilter used;
    Filter(used, VariedInput(5000));
    used.Reset();
    CBandPassFilter fresh;
    const std::vector<double> in = Sine(700, 8000, 200);
    EXPECT_EQ(Filter(used, in), Filter(fresh, in));
}

TEST(CBandPassFilter, BlockFormGivesTheSameBits) {
    const std::vector<double> in = VariedInput(3 * 11025);
    CBandPassFilter plain;
    const std::vector<double> expected = Filter(plain, in);

    // Uneven pieces, in place and not, with single samples in between, so the
    // pieces straddle every refill of the history.
    CBandPassFilter block;
    std::vector<double> out(in.size());
    // The ten sizes and the in-place choice on every third step have no common factor, so over the
    // thirty steps this input takes, each size runs once in place and twice between separate
    // buffers. The last 5000 is cut to the 3276 samples left.
    const int pieces[] = {1, 15, 16, 17, 64, 2047, 2048, 2049, 333, 5000};
    size_t pos = 0;
    for (int step = 0; pos < in.size(); ++step) {
        const int want = pieces[step % 10];
        const int n = static_cast<int>(std::min<size_t>(want, in.size() - pos));
        if (step % 3 == 0) {
            std::copy(in.begin() + pos, in.begin() + pos + n, out.begin() + pos);
            block.ProcessBlock(out.data() + pos, out.data() + pos, n);
        } else {
            block.ProcessBlock(in.data() + pos, out.data() + pos, n);
        }
        pos += n;
        if (pos < in.size()) {
            // The single sample goes through the same filter, so Process and ProcessBlock must
            // leave the history in a state the other can continue from.
            out[pos] = block.Process(in[pos]);
            ++pos;
        }
    }
    for (size_t i = 0; i < in.size(); ++i) ASSERT_EQ(out[i], expected[i]) << i;
}

TEST(CBandPassFilter, NotReadyWithoutMemory) {
    for (int failing : {1, 2}) {
        FailNothrowArrayAllocation(failing);
        CBandPassFilter filter;
        // Set back to 0 before the check, so the setting covers the constructor alone and does not
        // reach later allocations.
        FailNothrowArrayAllocation(0);
        EXPECT_EQ(filter.IsReady(), 0) << failing;
    }
}
