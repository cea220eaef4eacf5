// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The history of contest sessions: one record a session in
// $XDG_DATA_HOME/voxhive/contest-history.jsonl, kept as the copy history is
// (atomic append; a damaged line skipped with a warning and kept).

#include <string>
#include <vector>

#include "contest/ContestLog.h"
#include "contest/ContestSettings.h"
#include "training/CopyScore.h"

struct ContestHistoryRecord {
    std::string date;  // ISO 8601
    // The settings.
    std::string mycall;
    std::string mode;               // "pileup" or "single"
    std::string contest = "wpx";    // a record from before contests were chosen is wpx's
    std::string exchange;           // as the operator typed it ("" drawn)
    std::vector<std::string> aids;  // the logger's aids on: "check_partial"...
    int activity = 0;
    double minutes = 0;
    int ssb = 0, qsb = 0, drift = 0, noise = 0;
    double seconds = 0;  // how long it ran
    ContestSummary summary;
    // Calls busted: as logged and as the station really was.
    struct Busted {
        std::string logged;
        std::string station;
        bool operator==(const Busted&) const = default;
    };
    std::vector<Busted> busted;
    std::vector<Confusion> confusions;
};

class CContestHistory {
public:
    explicit CContestHistory(std::string path) : m_path(std::move(path)) {}
    const std::string& Path() const { return m_path; }
    static std::string DefaultPath();

    // The record of a session that ran seconds with these settings and
    // ended with this checked log, dated date (ISO 8601).
    static ContestHistoryRecord SessionRecord(const ContestSettings& settings,
                                              const std::vector<LoggedQso>& checked,
                                              const ContestSummary& summary, double seconds,
                                              std::string date, std::vector<std::string> aids = {});
    // A QSO logged with a call other than the station's.
    static bool Busted(const LoggedQso& qso);
    static ScoredEntry BustedEntry(const LoggedQso& qso);

    static std::string RecordLine(const ContestHistoryRecord& record);
    static bool ParseRecord(const std::string& line, ContestHistoryRecord& record);

    // As CJsonLinesFile's Load and Append.
    bool Load(std::vector<ContestHistoryRecord>& records, std::vector<std::string>& warnings) const;
    bool Append(const ContestHistoryRecord& record, std::string& error) const;

private:
    std::string m_path;
};
