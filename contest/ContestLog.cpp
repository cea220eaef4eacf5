// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/ContestLog.h"

#include <algorithm>
#include <cstdlib>
#include <set>

namespace {

// Judges each logged contact against the stations' own records and turns the verdicts into counts,
// scores and rates. CheckContestLog goes through the log in order: a call logged before is a dupe,
// any other entry is matched to a station record by its exact call, and then either the whole
// exchange or just serial and report are compared. A second pass sorts the entries into time
// blocks. The verdict and the wrong fields stay in the entries, where LoggedVerdictWord reads them
// afterwards.
constexpr std::int64_t kRate = 11025;
constexpr std::int64_t kBlockSamples = 5 * 60 * kRate;

// The report a station gave: its own (a LID's may not be 59), else 59.
std::string ReportSent(const Exchange& sent) {
    return sent.Has(ExchangeField::kRst) ? sent.Get(ExchangeField::kRst) : "59";
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A number as typed ("014" and "14" are the same); -1 for no number.
long NumberOf(const std::string& text) {
    // Nine digits at most keep the value within a 32-bit long.
    if (text.empty() || text.size() > 9) return -1;
    for (char c : text)
        if (!IsDigit(c)) return -1;
    return std::strtol(text.c_str(), nullptr, 10);
}

}  // namespace

const char* VerdictWord(QsoVerdict verdict) {
    switch (verdict) {
        case QsoVerdict::kOk:
            return "ok";
        case QsoVerdict::kNil:
            return "nil";
        case QsoVerdict::kNr:
            return "nr";
        case QsoVerdict::kRst:
            return "rst";
        case QsoVerdict::kDup:
            return "dup";
    }
    return "";
}

const char* LoggedVerdictWord(const LoggedQso& qso) {
    const auto has = [&](ExchangeField field) {
        return std::find(qso.wrong.begin(), qso.wrong.end(), field) != qso.wrong.end();
    };
    // The enum has no verdict of its own for the other fields, so the word is worked out from the
    // wrong list.
    if (qso.verdict == QsoVerdict::kNr && !qso.wrong.empty() && !has(ExchangeField::kSerial) &&
        !has(ExchangeField::kRst))
        return "exch";
    return VerdictWord(qso.verdict);
}

ContestSummary CheckContestLog(std::vector<LoggedQso>& log, const std::vector<StationQso>& worked,
                               std::int64_t sessionSamples) {
    ContestSummary sum;
    std::set<std::string> logged;
    std::vector<bool> used(worked.size(), false);
    std::set<std::string> prefixes;
    std::set<std::string> rawPrefixes;
    for (LoggedQso& q : log) {
        ++sum.qsos;
        // The call is remembered whatever its verdict, so a second entry is a dupe even when the
        // first was nil.
        if (!logged.insert(q.call).second) {
            q.verdict = QsoVerdict::kDup;
            ++sum.dupes;
            continue;
        }
        rawPrefixes.insert(CallPrefix(q.call));
        int found = -1;
        for (std::size_t i = 0; i < worked.size(); ++i) {
            // A station record answers for one entry at most, and the first unused match in worked
            // is taken.
            if (!used[i] && worked[i].call == q.call) {
                found = static_cast<int>(i);
                break;
            }
        }
        if (found < 0) {
            q.verdict = QsoVerdict::kNil;
            ++sum.nil;
            continue;
        }
        used[static_cast<std::size_t>(found)] = true;
        q.wrong.clear();
        if (q.fieldsLogged) {
            const Exchange& sent = worked[static_cast<std::size_t>(found)].sent;
            for (ExchangeField field : q.logged.Differences(sent)) {
                // A number is right with leading zeros or without ("014").
                if (NumberOf(q.logged.Get(field)) >= 0 &&
                    NumberOf(q.logged.Get(field)) == NumberOf(sent.Get(field)))
                    continue;
                q.wrong.push_back(field);
            }
        }
        auto wrong = [&](ExchangeField field) {
            return std::find(q.wrong.begin(), q.wrong.end(), field) != q.wrong.end();
        };
        if (q.fieldsLogged && !q.wrong.empty()) {
            // A wrong serial outweighs a wrong report. Serial and report wrong count as nr, report
            // and another field as rst; another field alone gets the nr verdict but is counted in
            // exch.
            const bool rstOnly = !wrong(ExchangeField::kSerial) && wrong(ExchangeField::kRst);
            q.verdict = rstOnly ? QsoVerdict::kRst : QsoVerdict::kNr;
            ++(rstOnly                                                       ? sum.rst
               : wrong(ExchangeField::kSerial) || wrong(ExchangeField::kRst) ? sum.nr
                                                                             : sum.exch);
        } else if (q.fieldsLogged) {
            q.verdict = QsoVerdict::kOk;
            ++sum.verified;
            prefixes.insert(CallPrefix(q.call));
        } else if (NumberOf(q.nr) != worked[static_cast<std::size_t>(found)].serial) {
            // A number that can't be read is -1 here, so it matches no serial of zero or more.
            q.verdict = QsoVerdict::kNr;
            ++sum.nr;
        } else if (q.rst != ReportSent(worked[static_cast<std::size_t>(found)].sent)) {
            q.verdict = QsoVerdict::kRst;
            ++sum.rst;
        } else {
            q.verdict = QsoVerdict::kOk;
            ++sum.verified;
            prefixes.insert(CallPrefix(q.call));
        }
    }
    // An empty prefix must not count as a multiplier.
    prefixes.erase("");
    rawPrefixes.erase("");
    sum.prefixes = static_cast<int>(prefixes.size());
    sum.score = static_cast<std::int64_t>(sum.verified) * sum.prefixes;
    sum.rawPrefixes = static_cast<int>(rawPrefixes.size());
    // The raw score takes every entry but the dupes, so nil and wrongly copied ones count too.
    sum.rawScore = static_cast<std::int64_t>(sum.qsos - sum.dupes) * sum.rawPrefixes;

    const double hours = static_cast<double>(sessionSamples) / (3600.0 * kRate);
    sum.ratePerHour = hours > 0 ? sum.qsos / hours : 0;
    // k entries span k - 1 gaps: ten QSOs over 540 s give 9 * 3600 / 540 = 60 an hour. Fewer than
    // two entries leave the rate at 0.
    const std::size_t k = log.size() < 10 ? log.size() : 10;
    if (k >= 2) {
        const double span =
            static_cast<double>(log.back().atSample - log[log.size() - k].atSample) / kRate;
        sum.rateLast10 = span > 0 ? static_cast<double>(k - 1) * 3600.0 / span : 0;
    }
    // Rounded up, so a part block gets its own place: 12 minutes make 3 blocks. A session without
    // length still has one, which keeps the index below valid.
    const std::int64_t blocks =
        sessionSamples > 0 ? (sessionSamples + kBlockSamples - 1) / kBlockSamples : 1;
    sum.blocks.assign(static_cast<std::size_t>(blocks), 0);
    for (const LoggedQso& q : log) {
        std::int64_t b = q.atSample / kBlockSamples;
        // An entry at the very end falls one past the last block: at 10 minutes of a 10 minute
        // session b is 2 of 2 blocks, and goes into block 1.
        if (b >= blocks) b = blocks - 1;
        if (b < 0) b = 0;
        ++sum.blocks[static_cast<std::size_t>(b)];
    }
    return sum;
}
