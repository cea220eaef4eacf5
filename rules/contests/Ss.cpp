// SPDX-License-Identifier: GPL-3.0-or-later
// ARRL November Sweepstakes, phone: stations in the ARRL and RAC sections.
#include "rules/contests/Contests.h"
#include "rules/contests/StationKinds.h"

// Defines a contest in which both stations must lie in the sections, so the rules need no split
// between two sides: everyone sends the same four fields and each QSO is worth the same. The
// definition is made on the first call and shared afterwards. The multiplier rests on the received
// section alone, not on the station's record.
const ContestDefinition& SsContest() {
    static const ContestDefinition contest = [] {
        ContestDefinition c;
        c.id = "ss";
        c.name = "ARRL Sweepstakes Phone";
        c.cabrilloName = "ARRL-SS-SSB";
        c.exchangeText = "serial, precedence, call, check and section";
        c.pointsText = "2";
        c.multipliersText = "ARRL and RAC sections";
        c.multiplierKinds = {"sections"};
        // The exchange text also names the call, but it is not among these fields.
        c.sends = [](const StationRecord&) {
            return std::vector<ExchangeField>{ExchangeField::kSerial, ExchangeField::kPrecedence,
                                              ExchangeField::kCheck, ExchangeField::kSection};
        };
        // Both ends are tested, so a station outside the sections can neither take part nor be
        // worked. Alaska, Hawaii, "KP4" and "KP2" pass as well as W/VE.
        c.mayWork = [](const StationRecord& me, const StationRecord& other) {
            return IsInSections(me) && IsInSections(other);
        };
        c.points = [](const StationRecord&, const StationRecord&, const Exchange&) { return 2; };
        c.multipliers = [](const StationRecord&, const StationRecord&, const Exchange& received) {
            const std::string& section = received.Get(ExchangeField::kSection);
            // Without a received section there is no multiplier, though the QSO keeps its 2
            // points; otherwise an empty text would count as a section of its own.
            if (section.empty()) return std::vector<Multiplier>{};
            return std::vector<Multiplier>{{"sections", section}};
        };
        c.valueProblem = [](ExchangeField field, const std::string& value,
                            const StationRecord&) -> std::string {
            // Objects to this one value only; any other text gets the empty answer, meaning no
            // problem was found here.
            if (field == ExchangeField::kSection && value == "DX")
                return "DX stations are not in Sweepstakes";
            return "";
        };
        c.anyOrder = true;
        c.cabrilloCallWidth = 10;
        // One field to a column, in the same order as c.sends lists them.
        c.cabrilloColumns = {{{ExchangeField::kSerial}, 4},
                             {{ExchangeField::kPrecedence}, 1},
                             {{ExchangeField::kCheck}, 2},
                             {{ExchangeField::kSection}, 3}};
        return c;
    }();
    return contest;
}
