// SPDX-License-Identifier: GPL-3.0-or-later
#include "training/CJsonLinesFile.h"

#include <cstdlib>

std::string CJsonLinesFile::DataPath(const std::string& name) {
    std::string base;
    const char* data = std::getenv("XDG_DATA_HOME");
    // A relative folder is not meant for us to use.
    if (data && data[0] == '/') {
        base = data;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home ? home : "") + "/.local/share";
    }
    return base + "/voxhive/" + name;
}

bool CJsonLinesFile::Load(const std::function<bool(const std::string&)>& read,
                          std::vector<std::string>& warnings) const {
    return m_file.Load([&read](std::string_view line) { return read(std::string(line)); },
                       warnings);
}

bool CJsonLinesFile::Append(const std::string& line, std::string& error) const {
    return m_file.Append(line, error);
}
