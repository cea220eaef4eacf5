// SPDX-License-Identifier: GPL-3.0-or-later
// CQ World Wide DX SSB, one band.
#include "rules/contests/Contests.h"
#include "rules/contests/StationKinds.h"

// Holds the CQ WW rules in one object built on the first call. Points depend only on where the two
// stations are, while multipliers draw on two sources: the zone as received and the country from
// the other station's record. One QSO can therefore bring two multipliers.
const ContestDefinition& CqwwContest() {
    static const ContestDefinition contest = [] {
        ContestDefinition c;
        c.id = "cqww";
        c.name = "CQ WW DX SSB";
        c.cabrilloName = "CQ-WW-SSB";
        c.exchangeText = "report and CQ zone";
        c.pointsText = "other continent 3, own continent 1 (2 within North America), own country 0";
        c.multipliersText = "CQ zones and countries";
        c.multiplierKinds = {"zones", "countries"};
        c.sends = [](const StationRecord&) {
            return std::vector<ExchangeField>{ExchangeField::kRst, ExchangeField::kCqZone};
        };
        c.mayWork = [](const StationRecord&, const StationRecord&) { return true; };
        c.points = [](const StationRecord& me, const StationRecord& other, const Exchange&) {
            // The 0 is the value of a QSO within one country. A "K" station gets 2 for "VE", both
            // being in North America, and 3 for "DL".
            return CqPoints(me, other, 0);
        };
        c.multipliers = [](const StationRecord&, const StationRecord& other,
                           const Exchange& received) {
            std::vector<Multiplier> out;
            const std::string& zone = received.Get(ExchangeField::kCqZone);
            // Going through a number makes "05" and "5" the same multiplier. Text that is no
            // number gives -1 and "0" gives 0, so neither counts.
            if (ZoneNumber(zone) > 0) out.push_back({"zones", std::to_string(ZoneNumber(zone))});
            // There is no test for the own country: it is worth no points but still counts as a
            // multiplier.
            if (!other.dxccPrefix.empty()) out.push_back({"countries", other.dxccPrefix});
            return out;
        };
        c.cabrilloColumns = {{{ExchangeField::kRst}, 3}, {{ExchangeField::kCqZone}, 6}};
        return c;
    }();
    return contest;
}
