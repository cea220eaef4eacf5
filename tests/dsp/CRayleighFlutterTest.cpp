// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "dsp/CRayleighFlutter.h"
#include "support/AllocationCounter.h"

namespace {

constexpr double kRate = 11025.0;
constexpr double kPi = 3.14159265358979323846;
constexpr int kFrame = 22;  // 2 ms: the envelope at 501 Hz
constexpr double kFrameRate = kRate / kFrame;

// A steady 1 kHz tone through the flutter, as its envelope's power in 2 ms
// frames (the delay taken off).
std::vector<double> EnvelopePower(double spread, std::uint64_t seed, int seconds) {
    CRayleighFlutter flutter(seed, 1);
    EXPECT_TRUE(flutter.IsReady());
    flutter.Begin(spread);
    const int n = static_cast<int>(seconds * kRate);
    std::vector<double> power(n / kFrame);
    double sum = 0;
    for (int i = 0; i < n + CRayleighFlutter::kDelay; ++i) {
        const double y = flutter.Step(8000 * std::sin(2 * kPi * 1000 * i / kRate));
        const int j = i - CRayleighFlutter::kDelay;
        if (j < 0) continue;
        sum += y * y;
        if ((j + 1) % kFrame == 0) {
            power[j / kFrame] = sum / kFrame / (8000.0 * 8000 / 2);
            sum = 0;
        }
    }
    return power;
}

// The envelope's power spectrum, Welch-averaged over Hann-windowed segments
// of 512 frames (about 1 Hz apart); density by bin.
std::vector<double> Spectrum(const std::vector<double>& e) {
    constexpr int kSegment = 512;
    double mean = 0;
    for (double x : e) mean += x;
    mean /= e.size();
    std::vector<double> psd(kSegment / 2, 0.0);
    for (size_t a = 0; a + kSegment <= e.size(); a += kSegment / 2) {
        for (int k = 0; k < kSegment / 2; ++k) {
            double re = 0, im = 0;
            for (int i = 0; i < kSegment; ++i) {
                const double w = 0.5 - 0.5 * std::cos(2 * kPi * i / kSegment);
                const double x = w * (e[a + i] - mean);
                re += x * std::cos(2 * kPi * k * i / kSegment);
                im -= x * std::sin(2 * kPi * k * i / kSegment);
            }
            psd[k] += re * re + im * im;
        }
    }
    return psd;
}

double MeanDensity(const std::vector<double>& psd, double hz1, double hz2) {
    const double binHz = kFrameRate / (2.0 * psd.size());
    const int k1 = std::max(1, static_cast<int>(std::ceil(hz1 / binHz)));
    const int k2 = std::min(static_cast<int>(psd.size()) - 1, static_cast<int>(hz2 / binHz));
    double sum = 0;
    for (int k = k1; k <= k2; ++k) sum += psd[k];
    return sum / (k2 - k1 + 1);
}

TEST(CRayleighFlutter, EnvelopeSpectrumOfASteadyToneReachesToTheSpreadAndFallsAbove) {
    for (double spread : {10.0, 20.0, 30.0}) {
        SCOPED_TRACE("spread " + std::to_string(spread));
        const std::vector<double> psd = Spectrum(EnvelopePower(spread, 3, 40));
        const double low = MeanDensity(psd, 0.05 * spread, 0.3 * spread);
        const double nearEdge = MeanDensity(psd, 0.6 * spread, 0.9 * spread);
        const double above = MeanDensity(psd, 1.2 * spread, 2.5 * spread);
        // A triangle from 0 to the spread (its corners rounded by the
        // process's filter): a fifth of its height near the spread, next to
        // nothing beyond it. A spread a quarter too wide or too narrow fails.
        RecordProperty("spread_" + std::to_string(int(spread)) + "_edge_to_low",
                       std::to_string(nearEdge / low));
        RecordProperty("spread_" + std::to_string(int(spread)) + "_above_to_edge",
                       std::to_string(above / nearEdge));
        EXPECT_GT(nearEdge, 0.11 * low);
        EXPECT_LT(nearEdge, 0.32 * low);
        EXPECT_LT(above, 1e-3 * nearEdge);
    }
}

TEST(CRayleighFlutter, FadesAsRayleighWithTheInputsPowerOnAverage) {
    const std::vector<double> e = EnvelopePower(20, 11, 60);
    double mean = 0;
    int deep = 0;
    for (double p : e) mean += p;
    mean /= e.size();
    for (double p : e) deep += p < 0.1 * mean;
    EXPECT_NEAR(mean, 1.0, 0.12);
    // Rayleigh: the power is below a tenth of its mean 1 - e^-0.1 of the
    // time, the deep, hollow fades.
    EXPECT_NEAR(deep / double(e.size()), 1 - std::exp(-0.1), 0.03);
}

TEST(CRayleighFlutter, SeedsAndStreamsGiveTheirOwnFadingAndStepsAllocateNothing) {
    CRayleighFlutter a(5, 1), b(5, 1), c(5, 2);
    std::vector<double> ya, yb, yc;
    ya.reserve(30000);
    yb.reserve(30000);
    yc.reserve(30000);
    const std::uint64_t before = AllocationsOnThisThread();
    for (CRayleighFlutter* f : {&a, &b, &c}) f->Begin(25);
    for (int i = 0; i < 30000; ++i) {
        const double x = 5000 * std::sin(2 * kPi * 700 * i / kRate);
        ya.push_back(a.Step(x));
        yb.push_back(b.Step(x));
        yc.push_back(c.Step(x));
    }
    EXPECT_EQ(AllocationsOnThisThread(), before);
    EXPECT_EQ(ya, yb);
    EXPECT_NE(ya, yc);
    // Begin starts the input afresh: silence in, silence out at once.
    a.Begin(10);
    for (int i = 0; i < 200; ++i) ASSERT_EQ(a.Step(0.0), 0.0);
}

}  // namespace
