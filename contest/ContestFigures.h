// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a session sounded, read from its timeline: how many other callers were
// on the air when the operator began an exchange, how often the partner's
// exchange was covered by another caller, the serials heard, and where the
// callers were (by the country file).

#include <set>
#include <string>
#include <vector>

#include "contest/ContestTypes.h"
#include "world/CountryFile.h"

struct ContestFigures {
    int exchanges = 0;
    // Other callers than the partner heard between the operator's message
    // before his exchange and its start: the median.
    int medianOthers = 0;
    int replies = 0;  // the partners' exchanges heard
    int covered = 0;  // of them, overlapped by another caller
    int serialMin = 0, serialMedian = 0, serialMax = 0;
    std::set<std::string> countries, continents;
};

ContestFigures MeasureContest(const std::vector<Transmission>& timeline, const CCountryFile& cty);
