// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/AdifWriter.h"

#include <cstdio>

#include "rules/Places.h"

namespace {

// "<NAME:len>value"; ADIF counts the bytes of the value.
std::string Tag(const std::string& name, const std::string& value) {
    // Tag("CALL", "K1ABC") gives "<CALL:5>K1ABC "; the space after the value only separates the
    // tags and is not counted.
    return "<" + name + ":" + std::to_string(value.size()) + ">" + value + " ";
}

std::string Utc(std::time_t when, const char* format) {
    std::tm utc{};
    gmtime_r(&when, &utc);
    // The formatted text must fit in 31 characters; the longest format used here gives 15.
    char text[32];
    std::strftime(text, sizeof text, format, &utc);
    return text;
}

struct AdifField {
    ExchangeField field;
    const char* sent;  // the ADIF field for what the operator sent ("" none)
    const char* rcvd;  // and for what he logged
};
// The tags of a record follow the order of these rows. A row with "" on a side writes no tag for
// that side, so kSociety gets none of its own.
const AdifField kAdifFields[] = {
    {ExchangeField::kRst, "RST_SENT", "RST_RCVD"},
    {ExchangeField::kSerial, "STX", "SRX"},
    {ExchangeField::kCqZone, "", "CQZ"},
    {ExchangeField::kItuZone, "", "ITUZ"},
    {ExchangeField::kState, "", "STATE"},
    {ExchangeField::kPower, "", "RX_PWR"},
    {ExchangeField::kName, "", "NAME"},
    {ExchangeField::kPrecedence, "", "PRECEDENCE"},
    {ExchangeField::kCheck, "", "CHECK"},
    {ExchangeField::kSection, "", "ARRL_SECT"},
    {ExchangeField::kClass, "", "CLASS"},
    {ExchangeField::kDok, "", "DARC_DOK"},
    {ExchangeField::kSociety, "", ""},
};

bool Digits(const std::string& v) {
    // One to six digits: "100" passes, while "KW", "5.5" and "1234567" do not.
    return !v.empty() && v.size() <= 6 && v.find_first_not_of("0123456789") == std::string::npos;
}

// Whether a value is of its ADIF field's type: numbers where ADIF has a
// number (a power of "KW" is none), a state only where it is one; the
// exchange strings keep everything as logged.
bool Fits(ExchangeField field, const std::string& v) {
    // Comes before the choice by field, so no empty value gets a tag, not even in the fields that
    // take anything.
    if (v.empty()) return false;
    switch (field) {
        case ExchangeField::kSerial:
        case ExchangeField::kCqZone:
        case ExchangeField::kItuZone:
        case ExchangeField::kPower:
            return Digits(v);
        case ExchangeField::kState:
            return IsStateOrProvince(v);
        case ExchangeField::kSection:
            return IsArrlSection(v);
        default:
            return true;
    }
}

// What the operator sent, in the contest's words: "59 14", "A 72 CT".
std::string Joined(const Exchange& exchange) {
    std::string out;
    for (const auto& [field, value] : exchange.Values()) out += (out.empty() ? "" : " ") + value;
    return out;
}

}  // namespace

// Builds the whole ADIF text in memory: a header up to <EOH>, then one line per QSO closed by
// <EOR>. An empty log gives the header alone.
std::string WriteAdif(const ContestDefinition& contest, const StationRecord& me,
                      const std::vector<RulesQso>& log, const AdifHeader& header) {
    // ADIF takes a file as having a header when its first character is not "<", so this text must
    // stay in front of the tags.
    std::string out = "Simulated contest QSOs from a training session, not real contacts.\n";
    out += Tag("ADIF_VER", "3.1.4") + "\n";
    out += Tag("PROGRAMID", header.programId) + "\n";
    if (!header.programVersion.empty()) out += Tag("PROGRAMVERSION", header.programVersion) + "\n";
    out += Tag("CREATED_TIMESTAMP", Utc(header.created, "%Y%m%d %H%M%S")) + "\n";
    out += "<EOH>\n";
    const std::string band = "20m";
    for (const RulesQso& q : log) {
        char frequency[24];
        // FREQ is in MHz. A QSO's own 14250000 Hz and, where it has none, a contest's 14250 kHz
        // both give "14.250".
        if (q.frequencyHz > 0)
            std::snprintf(frequency, sizeof frequency, "%.3f", q.frequencyHz / 1e6);
        else
            std::snprintf(frequency, sizeof frequency, "%.3f", contest.frequencyKhz / 1000.0);
        // The fraction of a second is dropped. Date and time both come from this one value, so a
        // QSO after midnight UTC gets the next day's date.
        const std::time_t when = header.start + static_cast<std::time_t>(q.atSeconds);
        std::string record = Tag("CALL", q.call) + Tag("QSO_DATE", Utc(when, "%Y%m%d")) +
                             Tag("TIME_ON", Utc(when, "%H%M%S")) + Tag("BAND", band) +
                             Tag("FREQ", frequency) + Tag("MODE", "SSB") +
                             Tag("STATION_CALLSIGN", me.call) +
                             Tag("CONTEST_ID", contest.cabrilloName);
        for (const AdifField& f : kAdifFields) {
            // A value that does not fit its field's type is left out here, but the joined strings
            // below still carry it.
            if (*f.sent && Fits(f.field, q.sent.Get(f.field)))
                record += Tag(f.sent, q.sent.Get(f.field));
            if (*f.rcvd && Fits(f.field, q.logged.Get(f.field)))
                record += Tag(f.rcvd, q.logged.Get(f.field));
        }
        if (!q.sent.Empty()) record += Tag("STX_STRING", Joined(q.sent));
        if (!q.logged.Empty()) record += Tag("SRX_STRING", Joined(q.logged));
        // Repeated in each record, so that one taken out of the file without the header still says
        // it is simulated.
        record += Tag("COMMENT", "simulated QSO (" + contest.id + " training session)");
        out += record + "<EOR>\n";
    }
    return out;
}
