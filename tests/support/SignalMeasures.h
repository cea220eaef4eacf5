// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Measures of 16-bit sound at 11025 samples per second for tests: RMS, the
// frequency of a steady tone, the power in a band.

#include <cmath>
#include <cstdint>
#include <vector>

// From sample FROM to sample TO (SoundCheck.h's Rms takes a count).
inline double RmsBetween(const std::vector<std::int16_t>& v, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += double(v[i]) * v[i];
    return std::sqrt(sum / (to - from));
}

// The frequency of a steady tone from its upward zero crossings, placed
// between samples; 0 without two crossings.
inline double ToneFrequency(const std::vector<std::int16_t>& v, size_t from, size_t to) {
    double first = -1, last = -1;
    int crossings = 0;
    for (size_t i = from + 1; i < to; ++i) {
        if (v[i - 1] < 0 && v[i] >= 0) {
            const double t = (i - 1) + double(-v[i - 1]) / (v[i] - v[i - 1]);
            if (first < 0) first = t;
            last = t;
            ++crossings;
        }
    }
    return crossings < 2 ? 0 : (crossings - 1) * 11025.0 / (last - first);
}

// Power in hz1..hz2 from a Hann-windowed DFT of v[from, from + n).
inline double BandPower(const std::vector<std::int16_t>& v, size_t from, int n, double hz1,
                        double hz2) {
    const double pi = 3.14159265358979323846;
    double total = 0;
    const int k1 = static_cast<int>(std::ceil(hz1 * n / 11025.0));
    const int k2 = static_cast<int>(std::floor(hz2 * n / 11025.0));
    for (int k = k1; k <= k2; ++k) {
        double re = 0, im = 0;
        for (int i = 0; i < n; ++i) {
            const double x = (0.5 - 0.5 * std::cos(2 * pi * i / n)) * v[from + i];
            re += x * std::cos(2 * pi * k * i / n);
            im -= x * std::sin(2 * pi * k * i / n);
        }
        total += re * re + im * im;
    }
    return total;
}
