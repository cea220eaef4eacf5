// SPDX-License-Identifier: GPL-3.0-or-later
#include "review/SoundRecord.h"

// Takes each sample low byte first, so the hash is the same on any host; no samples give the
// starting value.
std::uint64_t HashSamples(const std::int16_t* samples, int count) {
    std::uint64_t h = 14695981039346656037ull;
    for (int i = 0; i < count; ++i) {
        const auto v = static_cast<std::uint16_t>(samples[i]);
        h = (h ^ (v & 0xFF)) * 1099511628211ull;
        h = (h ^ (v >> 8)) * 1099511628211ull;
    }
    return h;
}
