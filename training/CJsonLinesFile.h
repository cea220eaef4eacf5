// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A history file of one JSON record a line, as the trainer's histories keep
// it: appended by rewriting the file beside itself and renaming it over the
// old one, so a crash leaves the old file or the new one. A line that does
// not read back (damaged, cut short) is skipped with a warning and kept as it
// is; the others are unaffected.

#include <functional>
#include <string>
#include <vector>

class CJsonLinesFile {
public:
    explicit CJsonLinesFile(std::string path) : m_path(std::move(path)) {}
    const std::string& Path() const { return m_path; }

    // $XDG_DATA_HOME/voxhive/NAME, by default under ~/.local/share.
    static std::string DataPath(const std::string& name);

    // Calls read for each line that is not blank; one warning for each line
    // it refuses. A missing file is an empty history; false only when the
    // file is there and cannot be read.
    bool Load(const std::function<bool(const std::string& line)>& read,
              std::vector<std::string>& warnings) const;
    // Adds line (one record, no line break); false with the reason when the
    // file cannot be written, the old file then left as it was.
    bool Append(const std::string& line, std::string& error) const;

private:
    std::string m_path;
};
