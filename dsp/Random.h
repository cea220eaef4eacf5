// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's one random generator: a 15-bit linear congruential generator
// shared by every thread. A draw is one atomic compare-and-swap on the state,
// never a lock, so the mixer can draw while producers are held.

#include <cstdint>

// Seeds with the current calendar time in whole seconds.
void SeedRandom();
void SeedRandom(std::uint32_t seed);

// One draw: steps the state to state * 214013 + 2531011 and yields
// (state >> 16) & 32767.
int RandomDraw();

// lo + (r * (hi - lo)) / 32767 for one draw r, truncating toward zero.
int RandomInRange(int lo, int hi);

// The same mapping for a given generator output r (0..32767).
constexpr int RandomInRangeFrom(int r, int lo, int hi) {
    return lo + static_cast<int>(
                    (static_cast<std::int64_t>(r) * (static_cast<std::int64_t>(hi) - lo)) / 32767);
}
