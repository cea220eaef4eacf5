// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Static crashes found in 16-bit sound at 11025 samples per second, the way
// one would find them in a recording, for the tests of the crashes and of
// the render that plays them.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "support/SignalMeasures.h"

struct Crashes {
    std::vector<double> onsets;  // seconds
    std::vector<double> decays;  // seconds, of the crashes that could be fitted
};

// Onsets where the level in 1 ms frames jumps by 6 dB over the last few
// milliseconds; decay times from a straight-line fit of the log level in 5 ms
// frames over its first 15 dB, until the next crash or the crackle floor.
// loudest: the RMS of the loudest crash.
inline Crashes FindCrashes(const std::vector<std::int16_t>& v, double loudest) {
    constexpr int kFrame = 11;
    const int frames = static_cast<int>(v.size()) / kFrame;
    std::vector<double> level(frames);
    for (int f = 0; f < frames; ++f) level[f] = RmsBetween(v, f * kFrame, (f + 1) * kFrame);
    const double floor = loudest * std::pow(10.0, -28 / 20.0);
    Crashes found;
    std::vector<int> onsetFrames;
    for (int f = 8; f < frames; ++f) {
        double before = 0;
        for (int k = f - 8; k <= f - 4; ++k) before = std::max(before, level[k]);
        const double after = f + 3 < frames ? (level[f] + level[f + 1] + level[f + 2]) / 3 : 0;
        if (after > floor && after > 2.0 * before &&
            (onsetFrames.empty() || f - onsetFrames.back() > 60)) {
            onsetFrames.push_back(f);
            found.onsets.push_back(f * kFrame / 11025.0);
        }
    }
    for (size_t c = 0; c < onsetFrames.size(); ++c) {
        // Only crashes 10 dB above what was sounding before them: a tail
        // underneath would lengthen the fit.
        const int f0 = onsetFrames[c];
        double before = 0, peak = 0;
        for (int k = f0 - 8; k <= f0 - 4; ++k) before = std::max(before, level[k]);
        for (int k = f0; k < std::min(frames, f0 + 6); ++k) peak = std::max(peak, level[k]);
        if (peak < 3.16 * before) continue;
        const int from = onsetFrames[c] * kFrame + 5 * kFrame;
        const int to = c + 1 < onsetFrames.size() ? onsetFrames[c + 1] * kFrame - 4 * kFrame
                                                  : static_cast<int>(v.size());
        constexpr int kFit = 55;
        std::vector<double> t, y;
        for (int a = from; a + kFit <= to; a += kFit) {
            const double rms = RmsBetween(v, a, a + kFit);
            // The first 15 dB of the decay, over the tails of earlier crashes.
            if (rms < floor / 2 || (!y.empty() && std::log(rms) < y.front() - 15 / 8.686)) break;
            t.push_back((a + kFit / 2.0) / 11025.0);
            y.push_back(std::log(rms));
        }
        if (t.size() < 6) continue;
        double mt = 0, my = 0;
        for (size_t i = 0; i < t.size(); ++i) mt += t[i], my += y[i];
        mt /= t.size();
        my /= t.size();
        double sty = 0, stt = 0;
        for (size_t i = 0; i < t.size(); ++i) {
            sty += (t[i] - mt) * (y[i] - my);
            stt += (t[i] - mt) * (t[i] - mt);
        }
        if (sty < 0) found.decays.push_back(-stt / sty);
    }
    return found;
}
