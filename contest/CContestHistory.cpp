// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/CContestHistory.h"

#include <cmath>

#include "platform/UserFolders.h"
#include "training/CEditAlignment.h"
#include "training/CJsonLinesFile.h"
#include "training/ScoreReport.h"

// Keeps finished contest sessions as lines of JSON, one record a line. SessionRecord gathers a
// session's settings, summary and miscopied calls into a record, and Append writes it as the text
// RecordLine makes. Load goes the other way, giving each line to ParseRecord, which refuses a line
// with a missing or impossible value. Writer and reader share the tables of switches and counts,
// so their keys can't drift apart; the other keys are spelled out in both and must be changed
// together.
std::string CContestHistory::DefaultPath() { return UserDataPath("contest-history.jsonl"); }

// A QSO not in the log of the station as typed, but traced to a station with another call: K1ABC
// logged where K1ABD was worked. With no station known, or the same call, it is a plain NIL and
// teaches nothing about copying.
bool CContestHistory::Busted(const LoggedQso& q) {
    return q.verdict == QsoVerdict::kNil && !q.station.empty() && q.station != q.call;
}

// Puts the miscopied call in the form the training scores use, with the station's real call as
// played and the logged one as copied. Align takes them in that same order; swapped, the
// confusions would read backwards.
ScoredEntry CContestHistory::BustedEntry(const LoggedQso& q) {
    ScoredEntry e;
    e.copied = q.call;
    e.played = q.station;
    e.verdict = CopyVerdict::Busted;
    e.steps = CEditAlignment::Align(q.station, q.call);
    return e;
}

ContestHistoryRecord CContestHistory::SessionRecord(const ContestSettings& settings,
                                                    const std::vector<LoggedQso>& checked,
                                                    const ContestSummary& summary, double seconds,
                                                    std::string date,
                                                    std::vector<std::string> aids) {
    ContestHistoryRecord r;
    r.date = std::move(date);
    r.contest = settings.contest;
    r.exchange = settings.exchange;
    r.aids = std::move(aids);
    r.mycall = settings.mycall;
    // Any mode but the three named is written as "pileup".
    r.mode = settings.mode == ContestMode::kSingle ? "single"
             : settings.mode == ContestMode::kSp   ? "sp"
             : settings.mode == ContestMode::kBoth ? "both"
                                                   : "pileup";
    r.activity = settings.activity;
    r.minutes = settings.minutes;
    r.ssb = settings.ssb;
    r.qsb = settings.qsb;
    r.drift = settings.drift;
    r.noise = settings.noise;
    r.seconds = seconds;
    r.summary = summary;
    std::vector<ScoredEntry> entries;
    for (const LoggedQso& q : checked) {
        // Only miscopied calls go into the list and the confusions; other errors show in the
        // summary's counts alone.
        if (!Busted(q)) continue;
        r.busted.push_back({q.call, q.station});
        entries.push_back(BustedEntry(q));
    }
    AddConfusions(entries, r.confusions);
    return r;
}

namespace {

Json Num(double d) { return JsonNumber(d); }
Json Str(const std::string& s) { return s; }

// Null when the key is absent. The pointer leads into o, so it is good only while o lives and is
// not changed.
const Json* Find(const Json& o, const char* key) {
    const auto it = o.find(key);
    return it == o.end() ? nullptr : &*it;
}

// Refuses a missing key, a value of another type and one that is not finite. Like the two readers
// below, it leaves out as it was when it fails.
bool GetNumber(const Json& o, const char* key, double& out) {
    const Json* v = Find(o, key);
    if (!v || !v->is_number() || !std::isfinite(v->get<double>())) return false;
    out = v->get<double>();
    return true;
}

template <typename T>
bool GetCount(const Json& o, const char* key, T& out) {
    // Read as a double first, so that a fraction, a negative or a huge value can be refused before
    // the cast: 12 and 12.0 pass, 12.5 and -1 don't.
    double d = 0;
    if (!GetNumber(o, key, d) || d < 0 || d > 1e12 || d != std::floor(d)) return false;
    out = static_cast<T>(d);
    return true;
}

bool GetString(const Json& o, const char* key, std::string& out) {
    const Json* v = Find(o, key);
    if (!v || !v->is_string()) return false;
    out = v->get<std::string>();
    return true;
}

// The settings' switches and the summary's counts, in the order they are
// written, for the writer and the reader alike.
const struct {
    const char* key;
    int ContestHistoryRecord::*on;
} kSwitches[] = {{"ssb", &ContestHistoryRecord::ssb},
                 {"qsb", &ContestHistoryRecord::qsb},
                 {"drift", &ContestHistoryRecord::drift},
                 {"noise", &ContestHistoryRecord::noise}};
const struct {
    const char* key;
    int ContestSummary::*count;
} kCounts[] = {{"qsos", &ContestSummary::qsos},
               {"verified", &ContestSummary::verified},
               {"dupes", &ContestSummary::dupes},
               {"nil", &ContestSummary::nil},
               {"nr", &ContestSummary::nr},
               {"rst", &ContestSummary::rst},
               {"prefixes", &ContestSummary::prefixes}};

}  // namespace

// Writes the record as date, settings, seconds, summary, talk where used, busted and confusions. A
// key that ParseRecord requires must not be left out here, or the line could not be read back.
std::string CContestHistory::RecordLine(const ContestHistoryRecord& r) {
    Json o = Json::object();
    o["date"] = Str(r.date);
    Json settings = Json::object();
    settings["mycall"] = Str(r.mycall);
    settings["mode"] = Str(r.mode);
    settings["activity"] = Num(r.activity);
    settings["minutes"] = Num(r.minutes);
    // sw.on is a pointer to a member, so r.*sw.on is the switch of this record that the table's
    // row names.
    for (const auto& sw : kSwitches) settings[sw.key] = Num(r.*sw.on);
    settings["contest"] = Str(r.contest);
    settings["exchange"] = Str(r.exchange);
    Json aids = Json::array();
    for (const std::string& a : r.aids) aids.push_back(Str(a));
    settings["aids"] = std::move(aids);
    o["settings"] = std::move(settings);
    o["seconds"] = Num(r.seconds);
    const ContestSummary& s = r.summary;
    Json summary = Json::object();
    for (const auto& c : kCounts) summary[c.key] = Num(s.*c.count);
    summary["score"] = Num(static_cast<double>(s.score));
    summary["raw_score"] = Num(static_cast<double>(s.rawScore));
    summary["rate_per_hour"] = Num(s.ratePerHour);
    summary["rate_last10"] = Num(s.rateLast10);
    o["summary"] = std::move(summary);
    // Only where talk was used, so the other records stay as they were.
    if (s.spoken > 0) {
        Json talk = Json::object();
        talk["spoken"] = Num(s.spoken);
        talk["recognised"] = Num(s.recognised);
        o["talk"] = std::move(talk);
    }
    Json busted = Json::array();
    for (const auto& b : r.busted) {
        Json item = Json::object();
        item["logged"] = Str(b.logged);
        item["station"] = Str(b.station);
        busted.push_back(std::move(item));
    }
    o["busted"] = std::move(busted);
    Json confusions = Json::array();
    for (const Confusion& c : r.confusions) {
        Json item = Json::object();
        item["played"] = Str(c.played);
        item["copied"] = Str(c.copied);
        item["count"] = Num(c.count);
        confusions.push_back(std::move(item));
    }
    o["confusions"] = std::move(confusions);
    return JsonText(o);
}

bool CContestHistory::ParseRecord(const std::string& line, ContestHistoryRecord& out) {
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next line
    // refuses.
    const Json o = Json::parse(line, nullptr, false);
    if (o.is_discarded() || !o.is_object()) return false;
    // Filled apart from out, which is assigned only at the end, so a refused line leaves the
    // caller's record untouched.
    ContestHistoryRecord r;
    const Json* settings = Find(o, "settings");
    const Json* summary = Find(o, "summary");
    const Json* busted = Find(o, "busted");
    const Json* confusions = Find(o, "confusions");
    if (!GetString(o, "date", r.date) || !settings || !settings->is_object() || !summary ||
        !summary->is_object() || !busted || !busted->is_array() || !confusions ||
        !confusions->is_array())
        return false;
    if (!GetString(*settings, "mycall", r.mycall) || !GetString(*settings, "mode", r.mode) ||
        !GetCount(*settings, "activity", r.activity) ||
        !GetNumber(*settings, "minutes", r.minutes) || !GetNumber(o, "seconds", r.seconds) ||
        r.seconds < 0)
        return false;
    // Each key in the table is required, so adding a switch there would make ParseRecord refuse
    // the lines written before it. A later setting has to be optional, as the contest, exchange
    // and aids are below.
    for (const auto& sw : kSwitches)
        if (!GetCount(*settings, sw.key, r.*sw.on)) return false;
    // Kept since contests are chosen; a record without them was wpx's.
    if (Find(*settings, "contest") &&
        (!GetString(*settings, "contest", r.contest) || r.contest.empty()))
        return false;
    // Absent is fine and keeps the record's default, but a value of the wrong type refuses the
    // line.
    if (Find(*settings, "exchange") && !GetString(*settings, "exchange", r.exchange)) return false;
    if (const Json* aids = Find(*settings, "aids")) {
        if (!aids->is_array()) return false;
        for (const Json& a : *aids) {
            if (!a.is_string()) return false;
            r.aids.push_back(a.get<std::string>());
        }
    }
    ContestSummary& s = r.summary;
    // The counts are required like the switches. Beyond their types, the summary must make sense:
    // no negative rates, and no more verified QSOs than logged ones.
    for (const auto& c : kCounts)
        if (!GetCount(*summary, c.key, s.*c.count)) return false;
    if (!GetCount(*summary, "score", s.score) || !GetCount(*summary, "raw_score", s.rawScore) ||
        !GetNumber(*summary, "rate_per_hour", s.ratePerHour) || s.ratePerHour < 0 ||
        !GetNumber(*summary, "rate_last10", s.rateLast10) || s.rateLast10 < 0 ||
        s.verified > s.qsos)
        return false;
    // Absent when no talk was used, which leaves both counts at their defaults. When present, it
    // can't have more recognised than spoken: 5 spoken and 6 recognised refuses the line.
    if (const Json* talk = Find(o, "talk")) {
        if (!talk->is_object() || !GetCount(*talk, "spoken", s.spoken) ||
            !GetCount(*talk, "recognised", s.recognised) || s.recognised > s.spoken)
            return false;
    }
    // One bad item refuses the whole record rather than being skipped, so a loaded list is
    // complete.
    for (const Json& b : *busted) {
        ContestHistoryRecord::Busted item;
        if (!b.is_object() || !GetString(b, "logged", item.logged) ||
            !GetString(b, "station", item.station))
            return false;
        r.busted.push_back(std::move(item));
    }
    for (const Json& c : *confusions) {
        Confusion item;
        if (!c.is_object() || !GetString(c, "played", item.played) ||
            !GetString(c, "copied", item.copied) || !GetCount(c, "count", item.count))
            return false;
        r.confusions.push_back(std::move(item));
    }
    out = std::move(r);
    return true;
}

bool CContestHistory::Load(std::vector<ContestHistoryRecord>& records,
                           std::vector<std::string>& warnings) const {
    return CJsonLinesFile(m_path).Load(
        [&records](const std::string& line) {
            // A fresh record for each line, added only once it has parsed as a whole. Records
            // already in the caller's list are kept, as nothing here clears it.
            ContestHistoryRecord record;
            if (!ParseRecord(line, record)) return false;
            records.push_back(std::move(record));
            return true;
        },
        warnings);
}

bool CContestHistory::Append(const ContestHistoryRecord& record, std::string& error) const {
    // RecordLine's text has to stay on one line, because Load reads the file back a line at a
    // time.
    return CJsonLinesFile(m_path).Append(RecordLine(record), error);
}
