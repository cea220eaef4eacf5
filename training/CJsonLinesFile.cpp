// SPDX-License-Identifier: GPL-3.0-or-later
#include "training/CJsonLinesFile.h"

// The record file hands out views, so each line is copied into a string for read, whose answer
// goes back unchanged.
bool CJsonLinesFile::Load(const std::function<bool(const std::string&)>& read,
                          std::vector<std::string>& warnings) const {
    return m_file.Load([&read](std::string_view line) { return read(std::string(line)); },
                       warnings);
}

bool CJsonLinesFile::Append(const std::string& line, std::string& error) const {
    return m_file.Append(line, error);
}
