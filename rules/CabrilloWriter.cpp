// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/CabrilloWriter.h"

#include <cstdio>

#include "rules/FieldText.h"

namespace {

// Builds a Cabrillo log as one string: header lines, one QSO line per log entry, then the end
// marker. WriteCabrillo formats the frequency, mode and UTC time itself, then calls AppendSide
// twice per QSO, first with the operator's call and sent exchange, then with the other call and
// the logged exchange. AppendSide picks each column's value, checks its width and pads it. The
// first value too wide for its column ends the whole write, and the result then carries an error
// and no text.
std::string Padded(const std::string& text, int width) {
    std::string out = text;
    if (static_cast<int>(out.size()) < width)
        out.append(static_cast<std::size_t>(width) - out.size(), ' ');
    return out;
}

// The first of a column's fields that the exchange has.
std::string ColumnValue(const CabrilloColumn& column, const Exchange& exchange) {
    for (ExchangeField f : column.fields)
        if (exchange.Has(f)) return exchange.Get(f);
    return "";
}

// " call f1 f2": a call and its exchange columns; false when one is too wide.
// padded: the operator's own side, whose numbers get their leading zeros.
bool AppendSide(const ContestDefinition& contest, const std::string& call, const Exchange& exchange,
                bool padded, std::string& line, std::string& error) {
    // Padded lengthens text but never cuts it, so without this check a long call would push every
    // later column to the right.
    if (static_cast<int>(call.size()) > contest.cabrilloCallWidth) {
        error = "the call " + Quoted(call) + " is longer than Cabrillo's " +
                std::to_string(contest.cabrilloCallWidth) + " characters";
        return false;
    }
    line += ' ' + Padded(call, contest.cabrilloCallWidth);
    for (const CabrilloColumn& column : contest.cabrilloColumns) {
        std::string value = ColumnValue(column, exchange);
        // Only all-digit values count as numbers. With minDigits 3 a sent "7" becomes "007", while
        // a logged "7" stays as it was entered because padded is false there.
        const bool number =
            !value.empty() && value.find_first_not_of("0123456789") == std::string::npos;
        if (padded && number && static_cast<int>(value.size()) < column.minDigits)
            value.insert(0, static_cast<std::size_t>(column.minDigits) - value.size(), '0');
        if (static_cast<int>(value.size()) > column.width) {
            error = Quoted(value) + " is wider than its Cabrillo column (" +
                    std::to_string(column.width) + ")";
            return false;
        }
        line += ' ' + Padded(value, column.width);
    }
    return true;
}

}  // namespace

CabrilloResult WriteCabrillo(const ContestDefinition& contest, const StationRecord& me,
                             const std::vector<RulesQso>& log, const RulesCheck& check,
                             const CabrilloHeader& header) {
    CabrilloResult result;
    std::string out = "START-OF-LOG: 3.0\n";
    out += "CONTEST: " + contest.cabrilloName + "\n";
    out += "CALLSIGN: " + me.call + "\n";
    out += "CATEGORY-OPERATOR: " + header.operatorCategory + "\n";
    out += "CATEGORY-BAND: 20M\n";
    out += "CATEGORY-MODE: SSB\n";
    out += "CATEGORY-POWER: " + header.power + "\n";
    out += "CATEGORY-TRANSMITTER: ONE\n";
    out += "CLAIMED-SCORE: " + std::to_string(check.summary.claimedScore) + "\n";
    out += "CREATED-BY: " + header.createdBy + "\n";
    out += "SOAPBOX: simulated QSOs from a training session\n";
    for (const RulesQso& q : log) {
        // Log entries hold seconds from the session's start, so the same log moves as a whole when
        // header.start changes.
        const std::time_t when = header.start + static_cast<std::time_t>(q.atSeconds);
        std::tm utc{};
        gmtime_r(&when, &utc);
        char head[64];
        // The column is whole kHz.
        const long long khz =
            q.frequencyHz > 0 ? (q.frequencyHz + 500) / 1000 : contest.frequencyKhz;
        // Half a kilohertz rounds up: 14250400 Hz prints as 14250 and 14250500 Hz as 14251. An
        // entry without a frequency takes the contest's own.
        std::snprintf(head, sizeof head, "QSO: %5lld PH %04d-%02d-%02d %02d%02d", khz,
                      utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min);
        std::string line = head;
        if (!AppendSide(contest, me.call, q.sent, true, line, result.error) ||
            !AppendSide(contest, q.call, q.logged, false, line, result.error))
            return result;
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out += line + "\n";
    }
    out += "END-OF-LOG:\n";
    result.ok = true;
    result.text = std::move(out);
    return result;
}
