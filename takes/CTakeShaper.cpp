// SPDX-License-Identifier: GPL-3.0-or-later
#include "takes/CTakeShaper.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// RMS of every whole or final partial frame.
std::vector<double> FrameLevels(const std::int16_t* samples, std::size_t count) {
    std::vector<double> levels;
    levels.reserve(count / CTakeShaper::kFrameSamples + 1);
    for (std::size_t start = 0; start < count; start += CTakeShaper::kFrameSamples) {
        // A frame is 110 samples, so 300 samples make frames of 110, 110 and 80. The sum is
        // divided by the frame's own length, so a short last frame does not seem quieter than it
        // is.
        const std::size_t n = std::min(CTakeShaper::kFrameSamples, count - start);
        double sum = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            const double x = samples[start + i];
            sum += x * x;
        }
        levels.push_back(std::sqrt(sum / static_cast<double>(n)));
    }
    return levels;
}

// Takes its own copy, because nth_element reorders the levels and FindSound still needs them in
// time order.
double QuietLevel(std::vector<double> levels) {
    if (levels.empty()) return 0.0;
    // For 100 frames k is 5, the sixth quietest; with fewer than 20 frames it is 0, the quietest
    // one.
    const std::size_t k = levels.size() / 20;
    std::nth_element(levels.begin(), levels.begin() + static_cast<std::ptrdiff_t>(k), levels.end());
    return levels[k];
}

}  // namespace

double CTakeShaper::BackgroundLevel(const std::int16_t* samples, std::size_t count) {
    return QuietLevel(FrameLevels(samples, count));
}

bool CTakeShaper::FindSound(const std::int16_t* samples, std::size_t count, std::size_t& begin,
                            std::size_t& end) {
    const std::vector<double> levels = FrameLevels(samples, count);
    if (levels.empty()) return false;
    // A background of 100 gives a threshold of 400. One of 5 would give 20, so the floor of 32
    // applies.
    const double threshold = std::max(QuietLevel(levels) * kAboveBackground, kMinSoundLevel);
    std::size_t nSound = 0;
    std::size_t firstFrame = 0;
    std::size_t lastFrame = 0;
    // Sound frames are counted over the whole take and need not touch: frames 10, 11 and 50 are
    // enough, and the pause between them is kept.
    for (std::size_t f = 0; f < levels.size(); ++f) {
        if (levels[f] <= threshold) continue;
        if (nSound == 0) firstFrame = f;
        lastFrame = f;
        ++nSound;
    }
    if (nSound < kMinSoundFrames) return false;
    // Within the outer sound frames, from the first to the last sample that
    // reaches the threshold itself.
    std::size_t b = firstFrame * kFrameSamples;
    // A last frame may be cut short by the end of the take, hence the limit to count. The two
    // walks keep at least one sample of their frame.
    const std::size_t firstEnd = std::min(count, b + kFrameSamples);
    while (b + 1 < firstEnd && std::abs(samples[b]) < threshold) ++b;
    const std::size_t lastStart = lastFrame * kFrameSamples;
    std::size_t e = std::min(count, lastStart + kFrameSamples);
    while (e > lastStart + 1 && std::abs(samples[e - 1]) < threshold) --e;
    begin = b;
    end = e;
    return true;
}

std::vector<std::int16_t> CTakeShaper::Trim(const std::int16_t* samples, std::size_t count,
                                            std::size_t begin, std::size_t end) {
    end = std::min(end, count);
    begin = std::min(begin, end);
    // The sizes are unsigned, so a plain subtraction would wrap near the start. With a margin of
    // 1102, begin 500 gives 0 and begin 5000 gives 3898.
    const std::size_t from = begin > kMarginSamples ? begin - kMarginSamples : 0;
    const std::size_t to = std::min(count, end + kMarginSamples);
    return std::vector<std::int16_t>(samples + from, samples + to);
}

void CTakeShaper::Normalise(std::vector<std::int16_t>& samples) {
    int peak = 0;
    // Widened to int first, as the magnitude of -32768 does not fit 16 bits.
    for (std::int16_t x : samples) peak = std::max(peak, std::abs(static_cast<int>(x)));
    if (peak == 0) return;
    // Works both ways: a peak of 8192 is doubled, one of 32768 halved. The zero peak has returned
    // above, before it could divide.
    const double gain = static_cast<double>(kTargetPeak) / peak;
    for (std::int16_t& x : samples) {
        const long v = std::lround(x * gain);
        x = static_cast<std::int16_t>(std::clamp(v, -32768L, 32767L));
    }
}

CTakeShaper::Result CTakeShaper::Shape(const std::int16_t* samples, std::size_t count,
                                       std::vector<std::int16_t>& out) {
    if (!samples || count == 0) return Result::kEmpty;
    std::size_t begin = 0;
    std::size_t end = 0;
    // Returning here, like the test above, leaves out as the caller passed it.
    if (!FindSound(samples, count, begin, end)) return Result::kNothingSaid;
    std::vector<std::int16_t> shaped = Trim(samples, count, begin, end);
    Normalise(shaped);
    out = std::move(shaped);
    return Result::kShaped;
}
