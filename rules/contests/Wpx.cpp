// SPDX-License-Identifier: GPL-3.0-or-later
// CQ WPX SSB, one band of 28, 21 or 14 MHz.
#include "rules/WpxPrefix.h"
#include "rules/contests/Contests.h"
#include "rules/contests/StationKinds.h"

// The definition is built once, on the first call, and later calls return the same constant
// object. Its lambdas capture nothing, so each answer rests on the stations handed in: any station
// may be worked, points come from CqPoints, and multipliers from the prefix of the other station's
// call.
const ContestDefinition& WpxContest() {
    static const ContestDefinition contest = [] {
        ContestDefinition c;
        c.id = "wpx";
        c.name = "CQ WPX SSB";
        c.cabrilloName = "CQ-WPX-SSB";
        c.exchangeText = "report and serial";
        c.pointsText = "other continent 3, own continent 1 (2 within North America), own country 1";
        c.multipliersText = "prefixes";
        // The multipliers lambda below tags its result with this same string, so change both
        // together.
        c.multiplierKinds = {"prefixes"};
        c.sends = [](const StationRecord&) {
            return std::vector<ExchangeField>{ExchangeField::kRst, ExchangeField::kSerial};
        };
        c.mayWork = [](const StationRecord&, const StationRecord&) { return true; };
        c.points = [](const StationRecord& me, const StationRecord& other, const Exchange&) {
            return CqPoints(me, other, 1);
        };
        c.multipliers = [](const StationRecord&, const StationRecord& other, const Exchange&) {
            const std::string prefix = CallPrefix(other.call);
            // A call that yields no prefix gives an empty list rather than a multiplier with an
            // empty name.
            if (prefix.empty()) return std::vector<Multiplier>{};
            return std::vector<Multiplier>{{"prefixes", prefix}};
        };
        c.cabrilloColumns = {{{ExchangeField::kRst}, 3}, {{ExchangeField::kSerial}, 6, 3}};
        return c;
    }();
    return contest;
}
