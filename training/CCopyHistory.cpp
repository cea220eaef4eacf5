// SPDX-License-Identifier: GPL-3.0-or-later
#include "training/CCopyHistory.h"


#include <cstdio>
#include <cstdlib>

#include "training/CJsonLinesFile.h"
#include "training/CJsonValue.h"
#include "training/ScoreInput.h"
#include "training/ScoreReport.h"

double CopyHistoryRecord::CorrectPerMinute() const {
    return seconds > 0 ? summary.correct * 60.0 / seconds : 0.0;
}

std::string CCopyHistory::DefaultPath() { return CJsonLinesFile::DataPath("copy-history.jsonl"); }

std::string CCopyHistory::RecordLine(const CopyHistoryRecord& r) {
    CJsonValue o = CJsonValue::Object();
    o.Set("date", CJsonValue::String(r.date));
    CJsonValue options = CJsonValue::Object();
    options.Set("ssb", CJsonValue::Number(r.ssb));
    options.Set("qsb", CJsonValue::Number(r.qsb));
    options.Set("drift", CJsonValue::Number(r.drift));
    options.Set("noise", CJsonValue::Number(r.noise));
    options.Set("loop", CJsonValue::Number(r.loop));
    options.Set("log", CJsonValue::Number(r.log));
    o.Set("options", std::move(options));
    o.Set("stations", CJsonValue::Number(r.stations));
    o.Set("seconds", CJsonValue::Number(r.seconds));
    o.Set("summary", SummaryJson(r.summary));
    o.Set("confusions", ConfusionsJson(r.confusions));
    return o.Write();
}

namespace {

bool GetNumber(const CJsonValue& o, const char* key, double& out) {
    const CJsonValue* v = o.Find(key);
    if (!v || !v->IsNumber()) return false;
    out = v->AsNumber();
    return true;
}

bool GetCount(const CJsonValue& o, const char* key, int& out) {
    double d = 0;
    if (!GetNumber(o, key, d) || d < 0 || d > 1e9 || d != static_cast<int>(d)) return false;
    out = static_cast<int>(d);
    return true;
}

}  // namespace

bool CCopyHistory::ParseRecord(const std::string& line, CopyHistoryRecord& out) {
    CJsonValue o;
    if (!CJsonValue::Parse(line, o) || !o.IsObject()) return false;
    CopyHistoryRecord r;
    const CJsonValue* date = o.Find("date");
    const CJsonValue* options = o.Find("options");
    const CJsonValue* summary = o.Find("summary");
    const CJsonValue* confusions = o.Find("confusions");
    if (!date || !date->IsString() || !options || !options->IsObject() || !summary ||
        !summary->IsObject() || !confusions || !confusions->IsArray())
        return false;
    r.date = date->AsString();
    if (!GetCount(*options, "ssb", r.ssb) || !GetCount(*options, "qsb", r.qsb) ||
        !GetCount(*options, "drift", r.drift) || !GetCount(*options, "noise", r.noise) ||
        !GetCount(*options, "loop", r.loop) || !GetCount(*options, "log", r.log))
        return false;
    if (!GetCount(o, "stations", r.stations) || !GetNumber(o, "seconds", r.seconds) ||
        r.seconds < 0)
        return false;
    CopySummary& s = r.summary;
    if (!GetCount(*summary, "played", s.played) || !GetCount(*summary, "copied", s.copied) ||
        !GetCount(*summary, "correct", s.correct) || !GetCount(*summary, "busted", s.busted) ||
        !GetCount(*summary, "phantom", s.phantom) || !GetCount(*summary, "dupes", s.dupes) ||
        !GetCount(*summary, "missed", s.missed) || !GetNumber(*summary, "accuracy", s.accuracy) ||
        s.accuracy < 0 || s.accuracy > 1)
        return false;
    for (const CJsonValue& c : confusions->Items()) {
        const CJsonValue* played = c.Find("played");
        const CJsonValue* copied = c.Find("copied");
        Confusion confusion;
        if (!c.IsObject() || !played || !played->IsString() || !copied || !copied->IsString() ||
            !GetCount(c, "count", confusion.count))
            return false;
        confusion.played = played->AsString();
        confusion.copied = copied->AsString();
        r.confusions.push_back(std::move(confusion));
    }
    out = std::move(r);
    return true;
}

bool CCopyHistory::Load(std::vector<CopyHistoryRecord>& records,
                        std::vector<std::string>& warnings) const {
    return CJsonLinesFile(m_path).Load(
        [&records](const std::string& line) {
            CopyHistoryRecord record;
            if (!ParseRecord(line, record)) return false;
            records.push_back(std::move(record));
            return true;
        },
        warnings);
}

bool CCopyHistory::Append(const CopyHistoryRecord& record, std::string& error) const {
    return CJsonLinesFile(m_path).Append(RecordLine(record), error);
}
