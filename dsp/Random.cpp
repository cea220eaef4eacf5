// SPDX-License-Identifier: GPL-3.0-or-later
#include "dsp/Random.h"

#include <atomic>
#include <ctime>

namespace {
// Holds the generator's whole state in one atomic word, so reseeding restarts the sequence for
// every thread.
std::atomic<std::uint32_t> g_randomState{1};
}

void SeedRandom() { SeedRandom(static_cast<std::uint32_t>(std::time(nullptr))); }

void SeedRandom(std::uint32_t seed) { g_randomState.store(seed, std::memory_order_relaxed); }

int RandomDraw() {
    std::uint32_t state = g_randomState.load(std::memory_order_relaxed);
    std::uint32_t next;
    do {
        // Unsigned arithmetic wraps modulo 2^32. State 1 gives 2745024, which yields a draw of 41.
        next = state * 214013u + 2531011u;
    } while (!g_randomState.compare_exchange_weak(state, next, std::memory_order_relaxed));
    return static_cast<int>((next >> 16) & 32767u);
}

int RandomInRange(int lo, int hi) { return RandomInRangeFrom(RandomDraw(), lo, hi); }
