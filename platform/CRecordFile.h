// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A file of records, one a line, kept in the user's data folder (the copy
// history, the contest history). The file's kind of record is the caller's:
// this class only reads lines and adds them.
//
// Adding a line takes an exclusive lock (flock on PATH.lock, beside the file
// the path leads to), reads the file, and writes it with the new line beside
// itself and renames it over, so that several programs adding at once lose
// nothing and a reader sees the old file or the new one. A path that is a link
// is written through to the file it names (the link stays), and the file
// keeps its permissions.
//
// Reading hands every line that is not blank to the caller; a line the caller
// refuses (damaged, cut short by a crash) is counted, skipped and kept as it
// is, and all such lines are told in one warning.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/UserFile.h"

class CRecordFile {
public:
    // How many damaged lines a warning names by number.
    static constexpr int kNamedLines = 5;
    // How long Append waits for another program's lock.
    static constexpr int kLockWaitMs = 5000;

    explicit CRecordFile(std::string path) : m_path(std::move(path)) {}
    const std::string& Path() const { return m_path; }

    // Calls take with each line that is not blank (without its line end: LF,
    // or CR LF), oldest first; take answers false for a damaged line. A missing
    // file has no lines. false, with one warning saying why, when the file is
    // there and cannot be read; otherwise at most one warning, for the damaged
    // lines: "PATH: 3 damaged lines skipped and kept as they are (lines 2, 5, 9)".
    bool Load(const std::function<bool(std::string_view line)>& take,
              std::vector<std::string>& warnings) const;

    // Adds line (which must not hold a line end) at the end. false with the
    // reason when it cannot; the file is then left as it was.
    bool Append(const std::string& line, std::string& error) const;

    static std::string DamagedWarning(const std::string& path, std::uint64_t count,
                                      const std::vector<std::uint64_t>& firstLines);

private:
    std::string m_path;
};
