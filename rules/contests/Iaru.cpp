// SPDX-License-Identifier: GPL-3.0-or-later
// IARU HF World Championship, phone, one band.
#include "rules/contests/Contests.h"
#include "rules/contests/StationKinds.h"

namespace {
// A society's headquarters station sends the society instead of its zone.
bool IsHeadquarters(const StationRecord& s) { return s.sends.Has(ExchangeField::kSociety); }
}  // namespace

// Builds the rules once and shares them. Whether a station is a headquarters is read from what it
// sends, and whether one was worked from what was received; in both cases the presence of a
// society decides, so points and multipliers test for it before they look at a zone.
const ContestDefinition& IaruContest() {
    static const ContestDefinition contest = [] {
        ContestDefinition c;
        c.id = "iaru";
        c.name = "IARU HF World Championship";
        c.cabrilloName = "IARU-HF";
        c.exchangeText = "report and ITU zone, or the society (HQ stations)";
        c.pointsText = "own ITU zone or HQ station 1, own continent 3, other continent 5";
        c.multipliersText = "ITU zones and HQ stations";
        c.multiplierKinds = {"zones", "hq"};
        c.sends = [](const StationRecord& s) {
            return std::vector<ExchangeField>{ExchangeField::kRst, IsHeadquarters(s)
                                                                       ? ExchangeField::kSociety
                                                                       : ExchangeField::kItuZone};
        };
        c.mayWork = [](const StationRecord&, const StationRecord&) { return true; };
        c.points = [](const StationRecord& me, const StationRecord& other,
                      const Exchange& received) {
            // Comes first because a headquarters sends no zone: it is worth 1 point wherever it
            // is.
            if (received.Has(ExchangeField::kSociety)) return 1;
            const std::string& zone = received.Get(ExchangeField::kItuZone);
            // The received zone wins if it is a positive number; otherwise the zone in the
            // station's record stands in. A received "014" is compared as 14.
            const int theirs = ZoneNumber(zone) > 0 ? ZoneNumber(zone) : other.ituZone;
            // Tested before the continent, so a shared zone gives 1 even across continents. From
            // zone 28, a station in 27 on the same continent gives 3, and one on another continent
            // 5.
            if (theirs == me.ituZone) return 1;
            return SameContinent(me, other) ? 3 : 5;
        };
        c.multipliers = [](const StationRecord&, const StationRecord&, const Exchange& received) {
            std::vector<Multiplier> out;
            // A QSO brings a society or a zone, never both. The society counts as the text
            // received, while the zone goes through a number so that "08" and "8" are one
            // multiplier.
            if (received.Has(ExchangeField::kSociety))
                out.push_back({"hq", received.Get(ExchangeField::kSociety)});
            else if (ZoneNumber(received.Get(ExchangeField::kItuZone)) > 0)
                out.push_back(
                    {"zones", std::to_string(ZoneNumber(received.Get(ExchangeField::kItuZone)))});
            return out;
        };
        // Zone and society share a column, since a station sends just one of them.
        c.cabrilloColumns = {{{ExchangeField::kRst}, 3},
                             {{ExchangeField::kItuZone, ExchangeField::kSociety}, 6}};
        return c;
    }();
    return contest;
}
