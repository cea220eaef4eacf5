// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tool's seeded generator. The engine and the seed sequence are defined
// exactly by the standard, and the draws below map them without any library
// distribution, so a seed gives the same set on every build.

#include <cstdint>
#include <initializer_list>
#include <random>

class CToolRandom {
public:
    explicit CToolRandom(std::uint32_t seed) : m_engine(seed) {}
    // A stream of its own per (seed, stream), for draws that must not depend
    // on how many draws were made before.
    CToolRandom(std::uint32_t seed, std::uint32_t stream) {
        std::seed_seq sequence{seed, stream};
        m_engine.seed(sequence);
    }

    // 0..n-1 for n > 0, without the bias of a plain modulo.
    std::uint32_t Below(std::uint32_t n) {
        if (n <= 1) return 0;
        const std::uint32_t limit = 0xFFFFFFFFu - (0xFFFFFFFFu % n + 1) % n;
        std::uint32_t r;
        do {
            r = static_cast<std::uint32_t>(m_engine());
        } while (r > limit);
        return r % n;
    }
    // lo..hi, both included.
    int Range(int lo, int hi) {
        return lo + static_cast<int>(Below(static_cast<std::uint32_t>(hi - lo) + 1));
    }
    bool Chance(int percent) { return static_cast<int>(Below(100)) < percent; }

private:
    std::mt19937 m_engine;
};
