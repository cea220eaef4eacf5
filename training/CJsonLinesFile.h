// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A history file of one JSON record a line in the user's data folder, kept
// by platform/CRecordFile: locked appends (several programs lose nothing),
// links written through, the mode kept, damaged lines skipped, kept as they
// are and told in one warning.

#include <functional>
#include <string>
#include <vector>

#include "platform/CRecordFile.h"

class CJsonLinesFile {
public:
    explicit CJsonLinesFile(std::string path) : m_file(std::move(path)) {}
    const std::string& Path() const { return m_file.Path(); }

    // Calls read for each line that is not blank; the lines it refuses are
    // told in one warning. A missing file is an empty history; false only
    // when the file is there and cannot be read.
    bool Load(const std::function<bool(const std::string& line)>& read,
              std::vector<std::string>& warnings) const;
    // Adds line (one record, no line break); false with the reason when the
    // file cannot be written, the old file then left as it was.
    bool Append(const std::string& line, std::string& error) const;

private:
    CRecordFile m_file;
};
