// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/CContestRandom.h"

#include "dsp/Random.h"

// Scrambles a seed and a stream number into one starting state, steps it for each draw and hashes
// names. The same seed, stream and order of calls repeat the same draws.
CContestRandom::CContestRandom(std::uint32_t seed, std::uint32_t stream) {
    // Mixed so that neighbouring seeds and streams start far apart.
    std::uint32_t h = seed * 2654435761u ^ (stream + 0x9E3779B9u + (seed << 6) + (seed >> 2));
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    m_nState = h;
}

int CContestRandom::Draw() {
    m_nState = m_nState * 214013u + 2531011u;
    // Bits 16 to 30 are used because the low bits of such a generator repeat after short periods.
    return static_cast<int>((m_nState >> 16) & 32767u);
}

int CContestRandom::InRange(int lo, int hi) { return RandomInRangeFrom(Draw(), lo, hi); }

std::uint32_t CContestRandom::Hash(const std::string& text) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : text) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}
