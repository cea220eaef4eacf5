// SPDX-License-Identifier: GPL-3.0-or-later
// The noise channel's loudness: the RMS amplitude of one call file, measured
// once at start-up.

#include <cmath>
#include <string>

#include "library/WaveReader.h"
#include "engine/CPileupEngine.h"

namespace {
constexpr double kFallbackNoiseLevel = 20000.0;
}

double CPileupEngine::MeasureNoiseLevel() {
    m_bNoMoreCalls.store(0);
    if (!ShuffleCallList()) return kFallbackNoiseLevel;
    const char* name = NextCallFile();
    if (!name) return kFallbackNoiseLevel;
    m_bNoMoreCalls.store(1);

    short* samples = nullptr;
    unsigned bytes = 0;
    const std::string path = CallFolder() + name;
    // A file that yields no sample falls back like an empty folder, rather
    // than dividing by zero.
    if (!ReadWaveFile(MessageOwner(), path.c_str(), &samples, &bytes)) return kFallbackNoiseLevel;
    const unsigned n = bytes / 2;
    if (n == 0) return kFallbackNoiseLevel;
    double sum = 0.0;
    for (unsigned i = 0; i < n; ++i) sum += static_cast<double>(samples[i]) * samples[i];
    double level = std::sqrt(sum / n);
    if (level > 32767.0) level = 32767.0;
    return level;
}
