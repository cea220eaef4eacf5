// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/SessionScore.h"

#include "rules/AdifWriter.h"
#include "rules/CabrilloWriter.h"

namespace {
// Converts the session's log to the rules' form and has it scored or written out as Cabrillo or
// ADIF. RulesLog is the common first step: it makes one RulesQso for each log entry, in log order,
// and the other functions pass its result on. This rate turns sample positions into seconds, so it
// has to match the one the log's atSample values are counted in.
constexpr double kRate = 11025;
}  // namespace

std::vector<RulesQso> RulesLog(const CSessionRules& rules, const std::vector<LoggedQso>& log) {
    std::vector<RulesQso> out;
    out.reserve(log.size());
    for (std::size_t i = 0; i < log.size(); ++i) {
        const LoggedQso& q = log[i];
        RulesQso r;
        // Time from the session's start: sample 22050 becomes 2.0 seconds.
        r.atSeconds = static_cast<double>(q.atSample) / kRate;
        r.frequencyHz = q.freqHz;
        r.call = q.call;
        if (q.fieldsLogged) {
            r.logged = q.logged;
        } else {
            // Entries without separate fields carry only rst and nr, so these are put into the
            // same exchange form.
            r.logged.Set(ExchangeField::kRst, q.rst);
            r.logged.Set(ExchangeField::kSerial, q.nr);
        }
        // Serials follow log position, from 1: the entry at index 0 was sent 1. Reordering the log
        // would change what was sent.
        r.sent = rules.OwnSends(static_cast<int>(i) + 1);
        r.station = q.partner;
        r.stationLogged = q.verdict != QsoVerdict::kNil;
        out.push_back(std::move(r));
    }
    return out;
}

RulesSummary ScoreContestLog(const CSessionRules& rules, const std::vector<LoggedQso>& log) {
    return CheckRulesLog(rules.Contest(), rules.Me(), RulesLog(rules, log)).summary;
}

std::string SessionCabrillo(const CSessionRules& rules, const std::vector<LoggedQso>& log,
                            std::time_t start, const std::string& createdBy, std::string& error) {
    // Built once and given to both the check and the writer, so the claimed score and the QSO
    // lines come from the same records.
    const std::vector<RulesQso> rulesLog = RulesLog(rules, log);
    const RulesCheck check = CheckRulesLog(rules.Contest(), rules.Me(), rulesLog);
    CabrilloHeader header;
    header.createdBy = createdBy;
    header.start = start;
    const CabrilloResult result = WriteCabrillo(rules.Contest(), rules.Me(), rulesLog, check, header);
    if (!result.ok) {
        error = result.error;
        return "";
    }
    return result.text;
}

std::string SessionAdif(const CSessionRules& rules, const std::vector<LoggedQso>& log,
                        std::time_t start, const std::string& version, std::time_t created) {
    AdifHeader header;
    header.programVersion = version;
    header.start = start;
    header.created = created;
    return WriteAdif(rules.Contest(), rules.Me(), RulesLog(rules, log), header);
}
