// SPDX-License-Identifier: GPL-3.0-or-later
#include "dsp/RateConvert.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
// Zero crossings of the sinc on each side: a transition band of about a
// tenth of the passband.
constexpr int kHalfZeros = 24;
// The pass edge as a share of the lower Nyquist frequency; the stopband
// begins at it.
constexpr double kPassShare = 0.90;
// Points of the tabulated kernel per input sample.
constexpr double kPhases = 512.0;

// Blackman window over -1..1.
double Window(double x) { return 0.42 + 0.5 * std::cos(kPi * x) + 0.08 * std::cos(2.0 * kPi * x); }

}  // namespace

std::vector<float> ConvertRate(const short* in, std::size_t count, int inRate, int outRate) {
    std::vector<float> out;
    if (!in || count == 0 || inRate <= 0 || outRate <= 0) return out;
    const double step = static_cast<double>(inRate) / outRate;
    // Cut-off in cycles per input sample.
    const double cutoff = 0.5 * kPassShare * std::min(1.0, 1.0 / step);
    const double halfWidth = kHalfZeros / (2.0 * cutoff);
    // The kernel tabulated at kPhases points an input sample and read with
    // linear interpolation: a sine and two cosines per tap would cost far
    // more than the sum.
    const auto tableSize = static_cast<std::size_t>(std::ceil(halfWidth * kPhases)) + 2;
    std::vector<double> kernel(tableSize);
    for (std::size_t i = 0; i < tableSize; ++i) {
        const double d = static_cast<double>(i) / kPhases;
        if (d >= halfWidth) break;
        const double x = 2.0 * cutoff * d;
        const double sinc = x == 0.0 ? 1.0 : std::sin(kPi * x) / (kPi * x);
        kernel[i] = 2.0 * cutoff * sinc * Window(d / halfWidth) / 32768.0;
    }
    const auto outCount = static_cast<std::size_t>(
        std::ceil(static_cast<double>(count) * outRate / static_cast<double>(inRate)));
    out.resize(outCount);
    const long last = static_cast<long>(count) - 1;
    for (std::size_t k = 0; k < outCount; ++k) {
        const double t = static_cast<double>(k) * step;
        const long from = std::max(0L, static_cast<long>(std::ceil(t - halfWidth)));
        const long to = std::min(last, static_cast<long>(std::floor(t + halfWidth)));
        double sum = 0.0;
        for (long n = from; n <= to; ++n) {
            const double at = std::fabs(t - static_cast<double>(n)) * kPhases;
            const auto i = static_cast<std::size_t>(at);
            const double frac = at - static_cast<double>(i);
            sum += in[n] * (kernel[i] + frac * (kernel[i + 1] - kernel[i]));
        }
        out[k] = static_cast<float>(sum);
    }
    return out;
}
