// SPDX-License-Identifier: GPL-3.0-or-later
// DARC Worked All Germany, SSB, one band: DL works everyone, others DL.
#include "rules/contests/Contests.h"
#include "rules/contests/StationKinds.h"

// Keeps one shared definition, built on the first call, for a contest whose two sides are German
// stations and all others. The side decides the exchange, the points and the kind of multiplier.
// The point rules lean on mayWork, which lets a station outside Germany work German ones only.
const ContestDefinition& WagContest() {
    static const ContestDefinition contest = [] {
        ContestDefinition c;
        c.id = "wag";
        c.name = "DARC Worked All Germany";
        c.cabrilloName = "DARC-WAG";
        c.exchangeText = "report and DOK (DL), report and serial (others)";
        c.pointsText = "DL: DL 1, Europe 3, DX 5; others: 3 a DL station";
        c.multipliersText = "DL: DXCC countries; others: districts (a DOK's first letter)";
        c.multiplierKinds = {"countries", "districts"};
        c.sends = [](const StationRecord& s) {
            return std::vector<ExchangeField>{
                ExchangeField::kRst, IsGerman(s) ? ExchangeField::kDok : ExchangeField::kSerial};
        };
        c.mayWork = [](const StationRecord& me, const StationRecord& other) {
            return IsGerman(me) || IsGerman(other);
        };
        c.points = [](const StationRecord& me, const StationRecord& other, const Exchange&) {
            // No look at the other station is needed: by mayWork it must be German if this one is
            // not.
            if (!IsGerman(me)) return 3;
            // Has to come before the continent test, since German stations are in Europe too and
            // would get 3.
            if (IsGerman(other)) return 1;
            return other.continent == "EU" ? 3 : 5;
        };
        c.multipliers = [](const StationRecord& me, const StationRecord& other,
                           const Exchange& received) {
            std::vector<Multiplier> out;
            if (IsGerman(me)) {
                // Germany is not excluded, so a German station's first "DL" contact counts as a
                // country.
                if (!other.dxccPrefix.empty()) out.push_back({"countries", other.dxccPrefix});
                return out;
            }
            // Non-members send "NM", which is no district.
            const std::string& dok = received.Get(ExchangeField::kDok);
            // "NM" has to be ruled out by name, or its first letter would count as district N. The
            // test for empty text comes before the first character is read.
            if (!dok.empty() && dok != "NM" && dok[0] >= 'A' && dok[0] <= 'Z')
                out.push_back({"districts", dok.substr(0, 1)});
            return out;
        };
        // DOK and serial share a column, as a station sends one or the other.
        c.cabrilloColumns = {{{ExchangeField::kRst}, 3},
                             {{ExchangeField::kDok, ExchangeField::kSerial}, 6}};
        c.historyExch1 = ExchangeField::kDok;
        return c;
    }();
    return contest;
}
