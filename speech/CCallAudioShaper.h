// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Turns synthesised speech into the samples of a call file: converted to
// 11025 Hz 16-bit mono (dsp/RateConvert.h), silence trimmed at both
// ends, peak-normalised with headroom, at most ten seconds long.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CCallAudioShaper {
public:
    static constexpr int kRate = 11025;
    // Ten seconds: all the program reads of a call file.
    static constexpr std::size_t kMaxSamples = 110250;
    // Half of full scale (-6 dBFS): the level of a well-set recording, with
    // room for the receiver filters to ring over.
    static constexpr int kTargetPeak = 16384;

    CCallAudioShaper() = default;
    CCallAudioShaper(const CCallAudioShaper&) = delete;
    CCallAudioShaper& operator=(const CCallAudioShaper&) = delete;

    // Shapes count samples at inRate. 1 with out filled; 0 with error set and
    // out untouched when the conversion fails or nothing is to be heard.
    int Shape(const short* in, std::size_t count, int inRate, std::vector<std::int16_t>& out,
              std::string& error);

    // Whether the last Shape had to cut the sound at ten seconds.
    bool WasCut() const { return m_bCut; }

private:
    bool m_bCut = false;
};
