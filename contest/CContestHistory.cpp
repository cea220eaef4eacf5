// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/CContestHistory.h"

#include <cmath>

#include "training/CJsonLinesFile.h"
#include "training/CJsonValue.h"

std::string CContestHistory::DefaultPath() {
    return CJsonLinesFile::DataPath("contest-history.jsonl");
}

namespace {

CJsonValue Num(double d) { return CJsonValue::Number(d); }
CJsonValue Str(const std::string& s) { return CJsonValue::String(s); }

bool GetNumber(const CJsonValue& o, const char* key, double& out) {
    const CJsonValue* v = o.Find(key);
    if (!v || !v->IsNumber() || !std::isfinite(v->AsNumber())) return false;
    out = v->AsNumber();
    return true;
}

template <typename T>
bool GetCount(const CJsonValue& o, const char* key, T& out) {
    double d = 0;
    if (!GetNumber(o, key, d) || d < 0 || d > 1e12 || d != std::floor(d)) return false;
    out = static_cast<T>(d);
    return true;
}

bool GetString(const CJsonValue& o, const char* key, std::string& out) {
    const CJsonValue* v = o.Find(key);
    if (!v || !v->IsString()) return false;
    out = v->AsString();
    return true;
}

}  // namespace

std::string CContestHistory::RecordLine(const ContestHistoryRecord& r) {
    CJsonValue o = CJsonValue::Object();
    o.Set("date", Str(r.date));
    CJsonValue settings = CJsonValue::Object();
    settings.Set("mycall", Str(r.mycall));
    settings.Set("mode", Str(r.mode));
    settings.Set("activity", Num(r.activity));
    settings.Set("minutes", Num(r.minutes));
    settings.Set("ssb", Num(r.ssb));
    settings.Set("qsb", Num(r.qsb));
    settings.Set("drift", Num(r.drift));
    settings.Set("noise", Num(r.noise));
    o.Set("settings", std::move(settings));
    o.Set("seconds", Num(r.seconds));
    const ContestSummary& s = r.summary;
    CJsonValue summary = CJsonValue::Object();
    summary.Set("qsos", Num(s.qsos));
    summary.Set("verified", Num(s.verified));
    summary.Set("dupes", Num(s.dupes));
    summary.Set("nil", Num(s.nil));
    summary.Set("nr", Num(s.nr));
    summary.Set("rst", Num(s.rst));
    summary.Set("prefixes", Num(s.prefixes));
    summary.Set("score", Num(static_cast<double>(s.score)));
    summary.Set("raw_score", Num(static_cast<double>(s.rawScore)));
    summary.Set("rate_per_hour", Num(s.ratePerHour));
    summary.Set("rate_last10", Num(s.rateLast10));
    o.Set("summary", std::move(summary));
    CJsonValue busted = CJsonValue::Array();
    for (const auto& b : r.busted) {
        CJsonValue item = CJsonValue::Object();
        item.Set("logged", Str(b.logged));
        item.Set("station", Str(b.station));
        busted.Push(std::move(item));
    }
    o.Set("busted", std::move(busted));
    CJsonValue confusions = CJsonValue::Array();
    for (const Confusion& c : r.confusions) {
        CJsonValue item = CJsonValue::Object();
        item.Set("played", Str(c.played));
        item.Set("copied", Str(c.copied));
        item.Set("count", Num(c.count));
        confusions.Push(std::move(item));
    }
    o.Set("confusions", std::move(confusions));
    return o.Write();
}

bool CContestHistory::ParseRecord(const std::string& line, ContestHistoryRecord& out) {
    CJsonValue o;
    if (!CJsonValue::Parse(line, o) || !o.IsObject()) return false;
    ContestHistoryRecord r;
    const CJsonValue* settings = o.Find("settings");
    const CJsonValue* summary = o.Find("summary");
    const CJsonValue* busted = o.Find("busted");
    const CJsonValue* confusions = o.Find("confusions");
    if (!GetString(o, "date", r.date) || !settings || !settings->IsObject() || !summary ||
        !summary->IsObject() || !busted || !busted->IsArray() || !confusions ||
        !confusions->IsArray())
        return false;
    if (!GetString(*settings, "mycall", r.mycall) || !GetString(*settings, "mode", r.mode) ||
        !GetCount(*settings, "activity", r.activity) || !GetNumber(*settings, "minutes", r.minutes) ||
        !GetCount(*settings, "ssb", r.ssb) || !GetCount(*settings, "qsb", r.qsb) ||
        !GetCount(*settings, "drift", r.drift) || !GetCount(*settings, "noise", r.noise) ||
        !GetNumber(o, "seconds", r.seconds) || r.seconds < 0)
        return false;
    ContestSummary& s = r.summary;
    if (!GetCount(*summary, "qsos", s.qsos) || !GetCount(*summary, "verified", s.verified) ||
        !GetCount(*summary, "dupes", s.dupes) || !GetCount(*summary, "nil", s.nil) ||
        !GetCount(*summary, "nr", s.nr) || !GetCount(*summary, "rst", s.rst) ||
        !GetCount(*summary, "prefixes", s.prefixes) || !GetCount(*summary, "score", s.score) ||
        !GetCount(*summary, "raw_score", s.rawScore) ||
        !GetNumber(*summary, "rate_per_hour", s.ratePerHour) || s.ratePerHour < 0 ||
        !GetNumber(*summary, "rate_last10", s.rateLast10) || s.rateLast10 < 0 ||
        s.verified > s.qsos)
        return false;
    for (const CJsonValue& b : busted->Items()) {
        ContestHistoryRecord::Busted item;
        if (!b.IsObject() || !GetString(b, "logged", item.logged) ||
            !GetString(b, "station", item.station))
            return false;
        r.busted.push_back(std::move(item));
    }
    for (const CJsonValue& c : confusions->Items()) {
        Confusion item;
        if (!c.IsObject() || !GetString(c, "played", item.played) ||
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
            ContestHistoryRecord record;
            if (!ParseRecord(line, record)) return false;
            records.push_back(std::move(record));
            return true;
        },
        warnings);
}

bool CContestHistory::Append(const ContestHistoryRecord& record, std::string& error) const {
    return CJsonLinesFile(m_path).Append(RecordLine(record), error);
}
