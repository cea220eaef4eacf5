// SPDX-License-Identifier: GPL-3.0-or-later
#include "speech/CCallAudioShaper.h"

#include <algorithm>
#include <cmath>

#include "dsp/RateConvert.h"

namespace {

// Below this share of the peak a sample counts as silence at the ends.
constexpr float kSilenceShare = 0.01f;
// Kept before the first and after the last sound, so that no onset is clipped.
constexpr std::size_t kMarginSamples = CCallAudioShaper::kRate / 100;
// Fade at a ten-second cut, so that it does not click.
constexpr std::size_t kFadeSamples = CCallAudioShaper::kRate / 20;

}  // namespace

int CCallAudioShaper::Shape(const short* in, std::size_t count, int inRate,
                            std::vector<std::int16_t>& out, std::string& error) {
    m_bCut = false;
    if (count == 0 || inRate <= 0) {
        error = "no sound to convert";
        return 0;
    }
    const std::vector<float> converted = ConvertRate(in, count, inRate, kRate);

    float peak = 0.0f;
    for (float x : converted) peak = std::max(peak, std::fabs(x));
    if (peak * 32768.0f < 1.0f) {
        error = "the speech is silent";
        return 0;
    }
    const float threshold = peak * kSilenceShare;
    std::size_t first = 0;
    while (std::fabs(converted[first]) < threshold) ++first;
    std::size_t last = converted.size() - 1;
    while (std::fabs(converted[last]) < threshold) --last;
    first = first > kMarginSamples ? first - kMarginSamples : 0;
    last = std::min(converted.size() - 1, last + kMarginSamples);
    std::size_t length = last - first + 1;
    if (length > kMaxSamples) {
        length = kMaxSamples;
        m_bCut = true;
    }

    float keptPeak = 0.0f;
    for (std::size_t i = 0; i < length; ++i)
        keptPeak = std::max(keptPeak, std::fabs(converted[first + i]));
    const float gain = static_cast<float>(kTargetPeak) / keptPeak;
    std::vector<std::int16_t> shaped(length);
    for (std::size_t i = 0; i < length; ++i) {
        float x = converted[first + i] * gain;
        if (m_bCut && i + kFadeSamples >= length) {
            x *= static_cast<float>(length - 1 - i) / static_cast<float>(kFadeSamples);
        }
        const long v = std::lround(x);
        shaped[i] = static_cast<std::int16_t>(std::clamp(v, -32768L, 32767L));
    }
    out = std::move(shaped);
    return 1;
}
