// SPDX-License-Identifier: GPL-3.0-or-later
#include "training/CJsonLinesFile.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "training/ScoreInput.h"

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
    std::error_code ec;
    if (!std::filesystem::exists(m_path, ec)) return true;
    std::string text;
    if (!ReadTextFile(m_path, text)) {
        warnings.push_back(m_path + ": cannot be read");
        return false;
    }
    const std::vector<std::string> lines = SplitLines(text);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].find_first_not_of(" \t") == std::string::npos) continue;
        if (!read(lines[i]))
            warnings.push_back(m_path + ":" + std::to_string(i + 1) + ": damaged record skipped");
    }
    return true;
}

bool CJsonLinesFile::Append(const std::string& line, std::string& error) const {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string text;
    if (fs::exists(m_path, ec) && !ReadTextFile(m_path, text)) {
        error = m_path + ": cannot be read";
        return false;
    }
    // A last line cut short stays on its own line, skipped when read.
    if (!text.empty() && text.back() != '\n') text += '\n';
    text += line;
    text += '\n';

    const fs::path target(m_path);
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    const std::string temp = m_path + ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.flush();
        if (!out) {
            out.close();
            fs::remove(temp, ec);
            error = m_path + ": cannot be written";
            return false;
        }
    }
    fs::rename(temp, target, ec);
    if (ec) {
        fs::remove(temp, ec);
        error = m_path + ": cannot be written";
        return false;
    }
    return true;
}
