// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/ContestRegistry.h"

#include "rules/contests/Contests.h"

// Keeps the contests in one list, built on first use and shared from then on, and finds one by
// exact, case-sensitive ID with a linear search.
const std::vector<const ContestDefinition*>& AllContests() {
    static const std::vector<const ContestDefinition*> all = {
        &WpxContest(),  &CqwwContest(), &ArrlDxContest(), &IaruContest(),
        &NaqpContest(), &SsContest(),   &FdContest(),     &WagContest(),
    };
    return all;
}

const ContestDefinition* FindContest(std::string_view id) {
    for (const ContestDefinition* contest : AllContests())
        if (contest->id == id) return contest;
    return nullptr;
}
