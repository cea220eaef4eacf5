// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The history of copy-check sessions: one JSON object a line, kept in a
// record file (locked appends, links followed, damaged lines skipped with one
// warning and kept as they are).

#include <string>
#include <string_view>
#include <vector>

#include "platform/CRecordFile.h"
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
    explicit CCopyHistory(std::string path) : m_file(std::move(path)) {}
    const std::string& Path() const { return m_file.Path(); }

    // $XDG_DATA_HOME/voxhive/copy-history.jsonl, by default under
    // ~/.local/share.
    static std::string DefaultPath();

    static std::string RecordLine(const CopyHistoryRecord& record);
    static bool ParseRecord(std::string_view line, CopyHistoryRecord& record);

    // Every record that reads back, oldest first; at most one warning, which
    // counts the skipped lines and names the first few. A missing file is an
    // empty history; false only when the file is there and cannot be read.
    bool Load(std::vector<CopyHistoryRecord>& records, std::vector<std::string>& warnings) const;
    // false with the reason when the file cannot be written; the old file is
    // then left as it was.
    bool Append(const CopyHistoryRecord& record, std::string& error) const;

    // The confusions of every record summed, sorted as MergeConfusions sorts.
    static std::vector<Confusion> TotalConfusions(const std::vector<CopyHistoryRecord>& records);

private:
    CRecordFile m_file;
};
