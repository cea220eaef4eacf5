// SPDX-License-Identifier: GPL-3.0-or-later
// ARRL Field Day, phone.
#include <string>

#include "rules/contests/Contests.h"

namespace {
// The power multiplier: 5 W or less 5, 100 W or less (or not said) 2, more 1.
int PowerFactor(const StationRecord& me) {
    const std::string& power = me.sends.Get(ExchangeField::kPower);
    if (power.empty()) return 2;
    // These have no digits, so the loop below would leave 0 watts and give the factor for low
    // power.
    if (power == "KW" || power == "K") return 1;
    int watts = 0;
    // Characters other than digits are skipped: "100W" goes 1, 10, 100. No digit is added once the
    // value reaches 100000, which keeps it below 1000000 and within an int.
    for (char c : power)
        watts = c >= '0' && c <= '9' && watts < 100000 ? watts * 10 + (c - '0') : watts;
    // Both limits belong to the lower power: 5 gives 5, 6 and 100 give 2, 101 gives 1.
    return watts <= 5 ? 5 : watts <= 100 ? 2 : 1;
}
}  // namespace

// Field Day lists no multiplier kinds and supplies its own score function, so the own station's
// power does the work that multipliers do elsewhere.
const ContestDefinition& FdContest() {
    static const ContestDefinition contest = [] {
        ContestDefinition c;
        c.id = "fd";
        c.name = "ARRL Field Day";
        c.cabrilloName = "ARRL-FD";
        c.exchangeText = "class and section";
        c.pointsText = "1 (phone)";
        c.multipliersText = "none; the points times the power factor (2 at 100 W or less)";
        c.sends = [](const StationRecord&) {
            return std::vector<ExchangeField>{ExchangeField::kClass, ExchangeField::kSection};
        };
        c.mayWork = [](const StationRecord&, const StationRecord&) { return true; };
        c.points = [](const StationRecord&, const StationRecord&, const Exchange&) { return 1; };
        c.multipliers = [](const StationRecord&, const StationRecord&, const Exchange&) {
            return std::vector<Multiplier>{};
        };
        // Ignores the multiplier counts: 40 points at 100 W make 80, and at 5 W 200.
        c.score = [](std::int64_t points, const std::map<std::string, int>&,
                     const StationRecord& me) { return points * PowerFactor(me); };
        c.cabrilloColumns = {{{ExchangeField::kClass}, 3}, {{ExchangeField::kSection}, 3}};
        c.historyExch1 = ExchangeField::kClass;
        return c;
    }();
    return contest;
}
