// SPDX-License-Identifier: GPL-3.0-or-later
// North American QSO Party, SSB.
#include "rules/FieldText.h"
#include "rules/Places.h"
#include "rules/contests/Contests.h"
#include "rules/contests/StationKinds.h"

// Sets up the rules once for later calls to share. The state field does double duty: it carries a
// state or province, or a DXCC prefix from stations elsewhere. The multiplier and the value check
// therefore both ask where the sender is before they trust the letters in it.
const ContestDefinition& NaqpContest() {
    static const ContestDefinition contest = [] {
        ContestDefinition c;
        c.id = "naqp";
        c.name = "North American QSO Party SSB";
        c.cabrilloName = "NAQP-SSB";
        c.exchangeText = "name and state, province or DXCC prefix";
        c.pointsText = "1";
        c.multipliersText = "states, DC, provinces and North American countries";
        c.multiplierKinds = {"states", "countries"};
        c.sends = [](const StationRecord&) {
            return std::vector<ExchangeField>{ExchangeField::kName, ExchangeField::kState};
        };
        // North Americans work everyone, the others North America only.
        c.mayWork = [](const StationRecord& me, const StationRecord& other) {
            return me.continent == "NA" || other.continent == "NA";
        };
        // The points do not depend on the multiplier: a station outside North America gives its
        // point even though it adds no multiplier.
        c.points = [](const StationRecord&, const StationRecord&, const Exchange&) { return 1; };
        c.multipliers = [](const StationRecord&, const StationRecord& other,
                           const Exchange& received) {
            // A state or province counts for stations there (Alaska and
            // Hawaii among them), whatever the letters of another's prefix.
            const std::string& where = received.Get(ExchangeField::kState);
            // Alaska and Hawaii are named here because IsWve covers only "K" and "VE".
            const bool inStates =
                IsWve(other) || other.dxccPrefix == "KL" || other.dxccPrefix == "KH6";
            // Returning at once keeps a QSO to a single multiplier, so a station in Ohio counts as
            // "OH" and not also as the country "K".
            if (inStates && IsStateOrProvince(where))
                return std::vector<Multiplier>{{"states", where}};
            // The country is taken from the station's record and not from the received text, so a
            // miscopied prefix does not create another multiplier.
            if (other.continent == "NA" && !other.dxccPrefix.empty())
                return std::vector<Multiplier>{{"countries", other.dxccPrefix}};
            return std::vector<Multiplier>{};
        };
        c.valueProblem = [](ExchangeField field, const std::string& value,
                            const StationRecord& sender) -> std::string {
            // Only W/VE senders are held to the list. Others may properly send a DXCC prefix in
            // this field, which would fail the test.
            if (field == ExchangeField::kState && IsWve(sender) && !IsStateOrProvince(value))
                return Quoted(value) + " is not a state or province";
            return "";
        };
        c.cabrilloCallWidth = 10;
        c.cabrilloColumns = {{{ExchangeField::kName}, 10}, {{ExchangeField::kState}, 3}};
        c.historyExch1 = ExchangeField::kState;
        return c;
    }();
    return contest;
}
