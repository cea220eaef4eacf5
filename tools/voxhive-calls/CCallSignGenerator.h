// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Makes realistic call signs: a prefix from a table of common prefixes on
// every continent, the call area digit and a suffix of the length usual there.
// Weighted so that a set sounds like a contest pileup: many North American,
// European and Japanese callers, fewer from elsewhere.

#include <cstdint>
#include <vector>

#include "takes/CCallSign.h"
#include "tools/voxhive-calls/CToolRandom.h"

class CCallSignGenerator {
public:
    explicit CCallSignGenerator(std::uint32_t seed);

    CCallSign Next();
    // count different call signs; the first n of a longer set from the same
    // seed are the n of a shorter one.
    std::vector<CCallSign> Generate(int count);

private:
    CToolRandom m_random;
    int m_nTotalWeight = 0;
};
