// SPDX-License-Identifier: GPL-3.0-or-later
// ARRL International DX Phone: W/VE work DX, DX work W/VE.
#include "rules/FieldText.h"
#include "rules/Places.h"
#include "rules/contests/Contests.h"
#include "rules/contests/StationKinds.h"

// Builds the contest's rules once, on the first call, and returns the same object from then on.
// The rules hang on which side of the W/VE and DX divide a station is: it decides what the station
// sends, whom it may work and what counts as its multiplier. Alaska and Hawaii have prefixes of
// their own and so fall on the DX side.
const ContestDefinition& ArrlDxContest() {
    static const ContestDefinition contest = [] {
        ContestDefinition c;
        c.id = "arrldx";
        c.name = "ARRL International DX Phone";
        c.cabrilloName = "ARRL-DX-SSB";
        c.exchangeText = "report and state or province (W/VE), report and power (DX)";
        c.pointsText = "3";
        c.multipliersText = "W/VE: DXCC countries; DX: 48 states, DC and the provinces";
        c.multiplierKinds = {"countries", "states"};
        c.sends = [](const StationRecord& s) {
            return std::vector<ExchangeField>{
                ExchangeField::kRst, IsWve(s) ? ExchangeField::kState : ExchangeField::kPower};
        };
        // True when exactly one of the two is W/VE, so contacts within either side are refused.
        c.mayWork = [](const StationRecord& me, const StationRecord& other) {
            return IsWve(me) != IsWve(other);
        };
        c.points = [](const StationRecord&, const StationRecord&, const Exchange&) { return 3; };
        c.multipliers = [](const StationRecord& me, const StationRecord& other,
                           const Exchange& received) {
            std::vector<Multiplier> out;
            if (IsWve(me)) {
                // The country comes from the other station's record, as a DX station sends its
                // power and no place. An unknown country adds nothing.
                if (!other.dxccPrefix.empty()) out.push_back({"countries", other.dxccPrefix});
            } else {
                const std::string& state = received.Get(ExchangeField::kState);
                // For the DX side the state is taken from the received exchange, and a text that
                // is neither a contiguous state nor a province adds no multiplier. The kind must
                // be spelt as in multiplierKinds, or the JSON summary will not show it.
                if (IsContiguousState(state) || IsCanadianProvince(state))
                    out.push_back({"states", state});
            }
            return out;
        };
        c.valueProblem = [](ExchangeField field, const std::string& value,
                            const StationRecord&) -> std::string {
            // Only the state field is checked; an empty result means there is no objection.
            if (field == ExchangeField::kState && !IsContiguousState(value) &&
                !IsCanadianProvince(value))
                return Quoted(value) + " is not one of the 48 states, DC or a province";
            return "";
        };
        // State and power share a column, since a station sends one or the other.
        c.cabrilloColumns = {{{ExchangeField::kRst}, 3},
                             {{ExchangeField::kState, ExchangeField::kPower}, 6}};
        return c;
    }();
    return contest;
}
