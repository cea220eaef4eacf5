// SPDX-License-Identifier: GPL-3.0-or-later
#include "training/CCopyHistory.h"

#include <cstdlib>
#include <utility>

#include "platform/UserFolders.h"
#include "training/CJsonLinesFile.h"
#include "training/ScoreReport.h"

// Turns session records into JSON lines and back, and sums their confusions. Append writes the
// text RecordLine makes; Load passes each line to ParseRecord, whose false marks the line as one
// to skip. The two must change together: a new key that ParseRecord insists on would make it
// refuse lines already saved. The rate is worked out from the summary and not stored: 30 correct
// in 90 seconds is 20 a minute.
double CopyHistoryRecord::CorrectPerMinute() const {
    return seconds > 0 ? summary.correct * 60.0 / seconds : 0.0;
}

std::string CCopyHistory::DefaultPath() { return UserDataPath("copy-history.jsonl"); }

std::string CCopyHistory::RecordLine(const CopyHistoryRecord& r) {
    Json o = Json::object();
    o["date"] = r.date;
    Json options = Json::object();
    options["ssb"] = r.ssb;
    options["qsb"] = r.qsb;
    options["drift"] = r.drift;
    options["noise"] = r.noise;
    options["loop"] = r.loop;
    options["log"] = r.log;
    o["options"] = std::move(options);
    o["stations"] = r.stations;
    o["seconds"] = JsonNumber(r.seconds);
    o["summary"] = SummaryJson(r.summary);
    o["confusions"] = ConfusionsJson(r.confusions);
    return JsonText(o);
}

namespace {

// The pointer leads into o, so it is good only while o lives and is unchanged.
const Json* Member(const Json& o, const char* key) {
    const auto it = o.find(key);
    return it == o.end() ? nullptr : &*it;
}

bool GetNumber(const Json& o, const char* key, double& out) {
    const Json* v = Member(o, key);
    if (!v || !v->is_number()) return false;
    out = v->get<double>();
    return true;
}

// Accepts whole numbers from 0 to 1e9: 3 and 3.0 pass, 3.5 and -1 don't. The range is tested
// before the cast because casting a double that doesn't fit an int is undefined. On failure out
// keeps its value.
bool GetCount(const Json& o, const char* key, int& out) {
    double d = 0;
    if (!GetNumber(o, key, d) || d < 0 || d > 1e9 || d != static_cast<int>(d)) return false;
    out = static_cast<int>(d);
    return true;
}

bool GetString(const Json& o, const char* key, std::string& out) {
    const Json* v = Member(o, key);
    if (!v || !v->is_string()) return false;
    out = v->get<std::string>();
    return true;
}

}  // namespace

// Fills a local record and moves it to out only at the end, so a refused line leaves out
// untouched. One missing, mistyped or out-of-range field refuses the whole line; keys it doesn't
// know are ignored.
bool CCopyHistory::ParseRecord(std::string_view line, CopyHistoryRecord& out) {
    // No exceptions: a line that is not JSON comes back discarded.
    const Json o = Json::parse(line.begin(), line.end(), nullptr, false);
    if (o.is_discarded() || !o.is_object()) return false;
    CopyHistoryRecord r;
    const Json* options = Member(o, "options");
    const Json* summary = Member(o, "summary");
    const Json* confusions = Member(o, "confusions");
    if (!GetString(o, "date", r.date) || !options || !options->is_object() || !summary ||
        !summary->is_object() || !confusions || !confusions->is_array())
        return false;
    if (!GetCount(*options, "ssb", r.ssb) || !GetCount(*options, "qsb", r.qsb) ||
        !GetCount(*options, "drift", r.drift) || !GetCount(*options, "noise", r.noise) ||
        !GetCount(*options, "loop", r.loop) || !GetCount(*options, "log", r.log))
        return false;
    if (!GetCount(o, "stations", r.stations) || !GetNumber(o, "seconds", r.seconds) ||
        r.seconds < 0)
        return false;
    CopySummary& s = r.summary;
    // Accuracy is a fraction from 0 to 1, not a percentage, so a stored 85 would refuse the line.
    if (!GetCount(*summary, "played", s.played) || !GetCount(*summary, "copied", s.copied) ||
        !GetCount(*summary, "correct", s.correct) || !GetCount(*summary, "busted", s.busted) ||
        !GetCount(*summary, "phantom", s.phantom) || !GetCount(*summary, "dupes", s.dupes) ||
        !GetCount(*summary, "missed", s.missed) || !GetNumber(*summary, "accuracy", s.accuracy) ||
        s.accuracy < 0 || s.accuracy > 1)
        return false;
    for (const Json& c : *confusions) {
        Confusion confusion;
        if (!c.is_object() || !GetString(c, "played", confusion.played) ||
            !GetString(c, "copied", confusion.copied) || !GetCount(c, "count", confusion.count))
            return false;
        r.confusions.push_back(std::move(confusion));
    }
    out = std::move(r);
    return true;
}

// Adds to records without clearing it, so a caller loading again into the same vector gets the
// records twice.
bool CCopyHistory::Load(std::vector<CopyHistoryRecord>& records,
                        std::vector<std::string>& warnings) const {
    return m_file.Load(
        [&records](std::string_view line) {
            CopyHistoryRecord record;
            if (!ParseRecord(line, record)) return false;
            records.push_back(std::move(record));
            return true;
        },
        warnings);
}

bool CCopyHistory::Append(const CopyHistoryRecord& record, std::string& error) const {
    return m_file.Append(RecordLine(record), error);
}

// Lays the lists of all records end to end, then lets MergeConfusions join equal pairs: the same
// pair counted 2 in one session and 3 in another comes out once with 5.
std::vector<Confusion> CCopyHistory::TotalConfusions(
    const std::vector<CopyHistoryRecord>& records) {
    std::vector<Confusion> all;
    for (const CopyHistoryRecord& r : records)
        all.insert(all.end(), r.confusions.begin(), r.confusions.end());
    std::vector<Confusion> total;
    MergeConfusions(all, total);
    return total;
}
