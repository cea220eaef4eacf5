// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A session's own generator: the program's 15-bit linear congruential
// generator, with a state of its own per purpose, so that the pileup's shared
// generator is never touched and one purpose's draws never shift another's.

#include <cstdint>
#include <string>

class CContestRandom {
public:
    CContestRandom(std::uint32_t seed, std::uint32_t stream);

    // 0..32767.
    int Draw();
    // lo + (r * (hi - lo)) / 32767 for one draw r, as the station character draws.
    int InRange(int lo, int hi);
    // 0..n-1 for n > 0.
    int Below(int n) { return n > 1 ? Draw() % n : 0; }
    // True with the given chance in percent.
    bool Chance(int percent) { return InRange(0, 99) < percent; }

    // The state the next draw steps from.
    std::uint32_t State() const { return m_nState; }

    // A hash of a name that is the same on every build (FNV-1a).
    static std::uint32_t Hash(const std::string& text);

private:
    std::uint32_t m_nState;
};
