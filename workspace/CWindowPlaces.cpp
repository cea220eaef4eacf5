// SPDX-License-Identifier: GPL-3.0-or-later
#include "workspace/CWindowPlaces.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <utility>

#include "platform/AtomicFile.h"
#include "platform/ShownText.h"
#include "platform/UserFile.h"
#include "platform/UserFolders.h"

namespace {

// Keeps window places by name in memory and in a text file with one line each. Load fills m_places
// and sets aside in m_unread the lines it cannot use; Find and Set work on memory alone; Save
// writes the whole file anew from both. Load therefore has to come before Save, or what the file
// held is lost. A name is the first word of its line, so a blank in it would shift the numbers
// after it; empty names and those over 64 characters are refused too.
bool GoodName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    for (const char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}

// Far beyond any screen: a value past it is damage, not a place.
constexpr int kLimit = 100000;

}  // namespace

CWindowPlaces::CWindowPlaces(std::string path) : m_path(std::move(path)) {}

std::string CWindowPlaces::DefaultPath() { return UserConfigPath("windows.conf"); }

void CWindowPlaces::Load(std::vector<std::string>& warnings) {
    m_places.clear();
    m_unread.clear();
    m_bUnreadable = false;
    std::string text, error;
    switch (ReadUserFile(m_path, UserFileKind::Settings, text, error)) {
        case UserFileStatus::Read:
            break;
        // No file yet is a normal first start: the places stay empty and Save may create it.
        case UserFileStatus::Missing:
            return;
        case UserFileStatus::Failed:
            // Said once; the file is left as it is rather than replaced.
            m_bUnreadable = true;
            warnings.push_back(error + "; the window places are not kept this time");
            return;
    }
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string name;
        WindowRect r;
        std::string rest;
        // All five fields must be there with nothing after them. "contest 10 20 480 600" is taken;
        // with a width of 0, or a sixth word, the line goes to m_unread. Negative x and y are
        // allowed.
        const bool read = static_cast<bool>(fields >> name >> r.x >> r.y >> r.w >> r.h) &&
                          !(fields >> rest) && GoodName(name) && r.w > 0 && r.h > 0 &&
                          r.w < kLimit && r.h < kLimit && std::abs(r.x) < kLimit &&
                          std::abs(r.y) < kLimit;
        if (read) {
            // When a name comes twice, the later line wins.
            m_places[name] = r;
        } else {
            m_unread.push_back(line);
            warnings.push_back(ShownText(m_path, 200) + ", line " + std::to_string(number) +
                               ": not a window place; left as it is");
        }
    }
}

// When the name is not known, place is left untouched.
bool CWindowPlaces::Find(const std::string& name, WindowRect& place) const {
    const auto it = m_places.find(name);
    if (it == m_places.end()) return false;
    place = it->second;
    return true;
}

void CWindowPlaces::Set(const std::string& name, const WindowRect& place) {
    if (!GoodName(name) || place.Empty()) return;
    m_places[name] = place;
}

int CWindowPlaces::Save(std::string& error) const {
    // Reports success although nothing is written; the caller had the reason as a warning from
    // Load.
    if (m_bUnreadable) return 1;
    std::string text = "# Voxhive window places: name, x, y (frame), width, height (inside)\n";
    for (const auto& [name, r] : m_places) {
        text += name + ' ' + std::to_string(r.x) + ' ' + std::to_string(r.y) + ' ' +
                std::to_string(r.w) + ' ' + std::to_string(r.h) + '\n';
    }
    // These lines move behind the sorted places, in the order they were read.
    for (const std::string& line : m_unread) text += line + '\n';
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::path(m_path).parent_path();
    // A bare file name has no parent folder, and there is nothing to make then.
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = folder.string() + ": " + ec.message();
        return 0;
    }
    return WriteFileAtomic(m_path, text, error);
}
