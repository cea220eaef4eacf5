// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/RulesJson.h"

// Writes a checked log out as JSON. RulesLogJson pairs each QSO with its result by index and adds
// the summary, while RulesQsoJson runs the sent, logged and received exchanges through
// ExchangeJson. Verdicts, points and scores are copied from the check, so nothing is judged or
// added up here. The ordered type keeps keys as they were inserted, so the order of the
// assignments is the order of the output.
nlohmann::ordered_json ExchangeJson(const Exchange& exchange) {
    // Starts as an object so that an exchange without values gives {}; a default-constructed value
    // would give null.
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& [field, value] : exchange.Values()) out[ExchangeFieldKey(field)] = value;
    return out;
}

nlohmann::ordered_json RulesQsoJson(const RulesQso& qso, const RulesQsoResult& result) {
    nlohmann::ordered_json j;
    j["time"] = qso.atSeconds;
    j["call"] = qso.call;
    j["sent"] = ExchangeJson(qso.sent);
    j["logged"] = ExchangeJson(qso.logged);
    // An empty call means there is no station to report. Both keys are still written, as null, so
    // that every QSO has the same set of keys.
    if (qso.station.call.empty()) {
        j["station"] = nullptr;
        j["received"] = nullptr;
    } else {
        j["station"] = qso.station.call;
        j["received"] = ExchangeJson(qso.station.sends);
    }
    j["points"] = result.points;
    j["verdict"] = RulesVerdictWord(result.verdict);
    // Made an array beforehand, so a QSO with no wrong field gives [] and not null.
    nlohmann::ordered_json fields = nlohmann::ordered_json::array();
    for (ExchangeField f : result.wrong) fields.push_back(ExchangeFieldKey(f));
    j["fields"] = fields;
    return j;
}

nlohmann::ordered_json RulesSummaryJson(const ContestDefinition& contest,
                                        const RulesSummary& summary) {
    nlohmann::ordered_json s;
    s["contest"] = contest.id;
    s["qsos"] = summary.qsos;
    s["verified"] = summary.verified;
    nlohmann::ordered_json verdicts = nlohmann::ordered_json::object();
    // Walks a fixed list and not the map, so these six verdicts appear in this order even when
    // none occurred. A verdict added to the enum is not reported until it is added here.
    for (RulesVerdict v : {RulesVerdict::kOk, RulesVerdict::kNil, RulesVerdict::kDup,
                           RulesVerdict::kRst, RulesVerdict::kNr, RulesVerdict::kExch}) {
        auto it = summary.verdicts.find(v);
        verdicts[RulesVerdictWord(v)] = it == summary.verdicts.end() ? 0 : it->second;
    }
    s["verdicts"] = verdicts;
    s["points"] = summary.points;
    nlohmann::ordered_json multipliers = nlohmann::ordered_json::object();
    // The contest's own list decides which kinds appear: a listed kind that was not worked shows
    // 0, and a counted kind that is not listed is left out. A contest without kinds gives {}.
    for (const std::string& kind : contest.multiplierKinds) {
        auto it = summary.multipliers.find(kind);
        multipliers[kind] = it == summary.multipliers.end() ? 0 : it->second;
    }
    s["multipliers"] = multipliers;
    s["claimed_score"] = summary.claimedScore;
    s["verified_score"] = summary.verifiedScore;
    return s;
}

nlohmann::ordered_json RulesLogJson(const ContestDefinition& contest,
                                    const std::vector<RulesQso>& log, const RulesCheck& check) {
    nlohmann::ordered_json out;
    out["contest"] = contest.id;
    nlohmann::ordered_json qsos = nlohmann::ordered_json::array();
    // Stops at the shorter of the two lists, so a QSO without a result is not written: five QSOs
    // with four results give four entries.
    for (std::size_t i = 0; i < log.size() && i < check.qsos.size(); ++i)
        qsos.push_back(RulesQsoJson(log[i], check.qsos[i]));
    out["qsos"] = qsos;
    out["summary"] = RulesSummaryJson(contest, check.summary);
    return out;
}
