// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a take of the list recorder becomes before it is saved: cut to the
// sound with a tenth of a second kept on each side, its peak brought to
// -6 dBFS; a take in which nothing stands above the background is refused.
// Pure functions over 16-bit mono samples at 11025 Hz.

#include <cstddef>
#include <cstdint>
#include <vector>

class CTakeShaper {
public:
    static constexpr int kRate = 11025;
    // Levels are measured over frames of ten milliseconds.
    static constexpr std::size_t kFrameSamples = kRate / 100;
    // Kept before the first and after the last sound.
    static constexpr std::size_t kMarginSamples = kRate / 10;
    // -6 dBFS, the level of the sample calls.
    static constexpr int kTargetPeak = 16384;
    // Sound stands this many times (12 dB) above the background...
    static constexpr double kAboveBackground = 4.0;
    // ...and above this frame level (about -60 dBFS) however quiet the room.
    static constexpr double kMinSoundLevel = 32.0;
    // Fewer sound frames than this (a click, a knock) is no call.
    static constexpr std::size_t kMinSoundFrames = 3;

    enum class Result { kShaped, kEmpty, kNothingSaid };

    // The level of the background: the RMS of the frame at the fifth
    // percentile of loudness (a take is mostly speech, with a moment of quiet
    // before and after it); 0 for no samples.
    static double BackgroundLevel(const std::int16_t* samples, std::size_t count);

    // The span [begin, end) from the first to the last sample of sound. false
    // when nothing in the take stands above the background.
    static bool FindSound(const std::int16_t* samples, std::size_t count, std::size_t& begin,
                          std::size_t& end);

    // Samples of the span [begin, end) widened by the margin on each side,
    // within the take.
    static std::vector<std::int16_t> Trim(const std::int16_t* samples, std::size_t count,
                                          std::size_t begin, std::size_t end);

    // Scales the samples so that their peak is kTargetPeak; silence stays so.
    static void Normalise(std::vector<std::int16_t>& samples);

    // Trims and normalises a take; out is set only for kShaped.
    static Result Shape(const std::int16_t* samples, std::size_t count,
                        std::vector<std::int16_t>& out);
};
