// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the fuzzer's starting corpus: small valid and broken WAVE files.

#include <cstdio>
#include <string>
#include <vector>

#include "support/WaveFiles.h"

namespace {
// The product is narrowed to 16 bits, so long ramps wrap round instead of stopping at the top: i =
// 885 gives 32745, i = 886 gives 32782, which becomes -32754.
std::vector<int16_t> Ramp(size_t count) {
    std::vector<int16_t> samples(count);
    for (size_t i = 0; i < count; ++i) samples[i] = static_cast<int16_t>(i * 37);
    return samples;
}
}  // namespace

int main(int argc, char** argv) {
    // A wrong argument count ends with 2 and a failed write with 1, so a calling script can tell
    // them apart.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s folder\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    const std::vector<int16_t> samples = {0, 1000, -1000, 32767, -32768, 5};
    const WaveBytes fmt = WaveChunk("fmt ", WaveFmtBody());
    const WaveBytes data = WaveChunk("data", WaveSampleBytes(samples));
    // Each name becomes a file name, so two equal names would leave one seed fewer. The lying-data
    // row puts 220501 in its chunk header but only four bytes behind it.
    const std::vector<std::pair<const char*, WaveBytes>> seeds = {
        {"valid", MakeWaveBytes(samples)},
        {"odd-data", RiffBytes({fmt, WaveChunk("data", WaveBytes(3, 7))})},
        {"list-fact", RiffBytes({fmt, WaveChunk("LIST", WaveBytes(5, 'i')),
                                 WaveChunk("fact", WaveBytes(4, 0)), data})},
        {"short-fmt", RiffBytes({WaveChunk("fmt ", WaveBytes(14, 1)), data})},
        {"long-fmt", RiffBytes({WaveChunk("fmt ", WaveBytes(18, 1)), data})},
        {"data-first", RiffBytes({data, fmt})},
        {"lying-data", RiffBytes({fmt, WaveChunk("data", WaveBytes(4, 1), 220501)})},
        {"two-forms",
         [&] {
             // The first form has no WAVE type, so the reader has to step over it whole to reach
             // the valid form appended behind it.
             WaveBytes both = RiffBytes({data}, "AVI ");
             const WaveBytes wave = MakeWaveBytes(samples);
             both.insert(both.end(), wave.begin(), wave.end());
             return both;
         }()},
        {"stereo", MakeWaveBytes(samples, 11025, 2)},
        // Ten seconds exactly, and past the cap with a chunk after the data:
        // the fuzzer starts from files as long as the reader ever reads.
        {"ten-seconds", MakeWaveBytes(Ramp(110250))},
        {"past-the-cap", RiffBytes({fmt, WaveChunk("data", WaveSampleBytes(Ramp(110251))),
                                    WaveChunk("LIST", WaveBytes(9, 'i'))})},
    };
    for (const auto& [name, bytes] : seeds) {
        // The first failure ends the run, and the seeds written before it stay in the folder.
        if (!WriteFileBytes(folder + "/" + name + ".wav", bytes)) {
            std::fprintf(stderr, "cannot write %s/%s.wav\n", folder.c_str(), name);
            return 1;
        }
    }
    return 0;
}
