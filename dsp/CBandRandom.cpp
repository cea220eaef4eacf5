// SPDX-License-Identifier: GPL-3.0-or-later
#include "dsp/CBandRandom.h"

#include <cmath>

namespace {
// Spreads a seed and stream number over two state words, then steps them to give raw 64-bit draws.
// SplitMix advances its argument on each call, so the two words differ; Gaussian turns two uniform
// draws into two normal ones.
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

CBandRandom::CBandRandom(std::uint64_t seed, std::uint64_t stream) {
    std::uint64_t x = seed ^ (stream * 0xD1B54A32D192ED03ull);
    m_state[0] = SplitMix(x);
    m_state[1] = SplitMix(x);
    // From an all-zero state Next would return zero for ever.
    if ((m_state[0] | m_state[1]) == 0) m_state[0] = 1;
}

std::uint64_t CBandRandom::Next() {
    // xorshift128+
    std::uint64_t s1 = m_state[0];
    const std::uint64_t s0 = m_state[1];
    const std::uint64_t result = s0 + s1;
    m_state[0] = s0;
    s1 ^= s1 << 23;
    m_state[1] = s1 ^ s0 ^ (s1 >> 18) ^ (s0 >> 5);
    return result;
}

double CBandRandom::Gaussian() {
    if (m_bHaveSpare) {
        m_bHaveSpare = false;
        return m_dSpare;
    }
    constexpr double kTwoPi = 6.28318530717958647692;
    const double u = 1.0 - Uniform();  // (0, 1]
    const double v = Uniform();
    const double r = std::sqrt(-2.0 * std::log(u));
    // The sine half is kept, so every second call uses no draws and the generator advances by two
    // per pair.
    m_dSpare = r * std::sin(kTwoPi * v);
    m_bHaveSpare = true;
    return r * std::cos(kTwoPi * v);
}
