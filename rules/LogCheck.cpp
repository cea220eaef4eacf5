// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/LogCheck.h"

#include <algorithm>
#include <set>

namespace {

// "014" and "14" are the same serial or zone.
std::string Normal(ExchangeField field, const std::string& value) {
    // These fields are compared character by character, so "B06" and "B6" stay different DOKs.
    if (field == ExchangeField::kRst || field == ExchangeField::kName ||
        field == ExchangeField::kState || field == ExchangeField::kSection ||
        field == ExchangeField::kPrecedence || field == ExchangeField::kDok ||
        field == ExchangeField::kSociety)
        return value;
    // Stops before the last character, so "000" becomes "0" and not an empty string. An empty
    // value stays empty.
    std::size_t zeros = 0;
    while (zeros + 1 < value.size() && value[zeros] == '0') ++zeros;
    std::string out = value.substr(zeros);
    // "K", "KW" and "1000" are one power, whichever way it was sent or logged.
    if (field == ExchangeField::kPower && out == "K") return "KW";
    if (field == ExchangeField::kPower && out == "1000") return "KW";
    return out;
}

// Compares the log with what the station really sent, over the fields the contest has that station
// send. The result keeps the order of those fields.
std::vector<ExchangeField> WrongFields(const ContestDefinition& contest, const RulesQso& q) {
    std::vector<ExchangeField> wrong;
    for (ExchangeField field : contest.sends(q.station)) {
        if (Normal(field, q.logged.Get(field)) != Normal(field, q.station.sends.Get(field)))
            wrong.push_back(field);
    }
    return wrong;
}

bool Contains(const std::vector<ExchangeField>& fields, ExchangeField f) {
    return std::find(fields.begin(), fields.end(), f) != fields.end();
}

// Sums points and remembers each multiplier by kind and value, so the same value under two kinds
// counts twice but a repeat within a kind once. Credit goes to the QSO added first, which makes
// the order of calls matter.
class Tally {
public:
    // Adds a QSO; returns the multipliers it is the first of.
    std::vector<Multiplier> Add(int points, const std::vector<Multiplier>& multipliers) {
        m_points += points;
        std::vector<Multiplier> added;
        for (const Multiplier& m : multipliers)
            if (m_seen.insert({m.kind, m.value}).second) added.push_back(m);
        return added;
    }
    std::int64_t Points() const { return m_points; }
    std::map<std::string, int> Counts(const ContestDefinition& contest) const {
        std::map<std::string, int> counts;
        // Starts the contest's kinds at zero, so a kind with nothing worked still shows in the
        // result.
        for (const std::string& kind : contest.multiplierKinds) counts[kind] = 0;
        for (const auto& [kind, value] : m_seen) ++counts[kind];
        return counts;
    }

private:
    std::int64_t m_points = 0;
    std::set<std::pair<std::string, std::string>> m_seen;
};

}  // namespace

const char* RulesVerdictWord(RulesVerdict verdict) {
    switch (verdict) {
        case RulesVerdict::kOk:
            return "ok";
        case RulesVerdict::kNil:
            return "nil";
        case RulesVerdict::kDup:
            return "dup";
        case RulesVerdict::kRst:
            return "rst";
        case RulesVerdict::kNr:
            return "nr";
        case RulesVerdict::kExch:
            return "exch";
    }
    return "";
}

// Walks the log once, in order, and fills two tallies: the claim, from what was logged, and the
// verified one, from QSOs with verdict ok. They can credit a multiplier to different QSOs: if the
// first QSO with a zone has a wrong exchange, the claim counts the zone there and the verified
// tally at the next ok QSO that brings it.
RulesCheck CheckRulesLog(const ContestDefinition& contest, const StationRecord& me,
                         const std::vector<RulesQso>& log) {
    RulesCheck check;
    std::set<std::string> calls;
    Tally claimed;
    Tally verified;
    for (const RulesQso& q : log) {
        RulesQsoResult r;
        ++check.summary.qsos;
        // The call enters the set whatever verdict follows, so a second entry is a dup even after
        // a nil. A dup skips both tallies and keeps zero points.
        if (!calls.insert(q.call).second) {
            r.verdict = RulesVerdict::kDup;
        } else {
            const bool inQso =
                !q.station.call.empty() && q.station.call == q.call && q.stationLogged;
            if (!inQso) {
                r.verdict = RulesVerdict::kNil;
            } else {
                r.wrong = WrongFields(contest, q);
                // A QSO has one verdict, so a wrong serial outranks a wrong report, and that any
                // other field. r.wrong still lists them all.
                if (Contains(r.wrong, ExchangeField::kSerial))
                    r.verdict = RulesVerdict::kNr;
                else if (Contains(r.wrong, ExchangeField::kRst))
                    r.verdict = RulesVerdict::kRst;
                else if (!r.wrong.empty())
                    r.verdict = RulesVerdict::kExch;
            }
            // The claim: the logged call where the country file puts it.
            StationRecord where = q.loggedAs;
            // A logged call that differs from the station's and has no record of its own leaves
            // this empty, and the QSO then claims nothing.
            if (where.call.empty() && q.station.call == q.call) where = q.station;
            if (!where.call.empty() && contest.mayWork(me, where)) {
                r.points = contest.points(me, where, q.logged);
                r.newMultipliers = claimed.Add(r.points, contest.multipliers(me, where, q.logged));
            }
            // Scored from the station's real record, not from where the logged call was placed.
            if (r.verdict == RulesVerdict::kOk && contest.mayWork(me, q.station)) {
                ++check.summary.verified;
                verified.Add(contest.points(me, q.station, q.logged),
                             contest.multipliers(me, q.station, q.logged));
            }
        }
        ++check.summary.verdicts[r.verdict];
        check.qsos.push_back(std::move(r));
    }
    // Scores are worked out after the loop because they need the full points and multiplier
    // counts.
    RulesSummary& s = check.summary;
    s.points = claimed.Points();
    s.multipliers = claimed.Counts(contest);
    s.claimedScore = ContestScore(contest, s.points, s.multipliers, me);
    s.verifiedPoints = verified.Points();
    s.verifiedMultipliers = verified.Counts(contest);
    s.verifiedScore = ContestScore(contest, s.verifiedPoints, s.verifiedMultipliers, me);
    return check;
}
