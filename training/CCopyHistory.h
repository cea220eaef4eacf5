// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The history of copy-check sessions: one JSON object a line, appended by
// rewriting the file beside itself and renaming it over the old one. A line
// that does not read back (damaged, cut short by a crash) is skipped with a
// warning and kept as it is; the others are unaffected.

#include <string>
#include <vector>

#include "training/CopyScore.h"

struct CopyHistoryRecord {
    std::string date;  // ISO 8601, as the caller gives it
    int stations = 0;
    int ssb = 0, qsb = 0, drift = 0, noise = 0, loop = 0, log = 0;
    double seconds = 0.0;  // length of the run
    CopySummary summary;
    std::vector<Confusion> confusions;

    // Correct calls per minute of the run (0 for a run without length).
    double CorrectPerMinute() const;
};

class CCopyHistory {
public:
    explicit CCopyHistory(std::string path) : m_path(std::move(path)) {}
    const std::string& Path() const { return m_path; }

    // $XDG_DATA_HOME/voxhive/copy-history.jsonl, by default under
    // ~/.local/share.
    static std::string DefaultPath();

    static std::string RecordLine(const CopyHistoryRecord& record);
    static bool ParseRecord(const std::string& line, CopyHistoryRecord& record);

    // Every record that reads back, oldest first; one warning per skipped
    // line. A missing file is an empty history; false only when the file is
    // there and cannot be read.
    bool Load(std::vector<CopyHistoryRecord>& records, std::vector<std::string>& warnings) const;
    // false with the reason when the file cannot be written; the old file is
    // then left as it was.
    bool Append(const CopyHistoryRecord& record, std::string& error) const;

private:
    std::string m_path;
};
