// SPDX-License-Identifier: GPL-3.0-or-later
#include "startup/CCallFolderRule.h"

#include <sys/stat.h>

#include <cstdlib>
#include <utility>

#include "library/CallList.h"

namespace {

// Decides between the program's own folder and the user's data folder by looking for a marker file
// next to the program's bin folder. The constructor makes that choice once and stores it, and the
// accessors then only report it. The environment values come in as arguments, so the rule can be
// worked out for any folder and environment, not just the running program's.
bool IsFile(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string WithSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

}  // namespace

CCallFolderRule::CCallFolderRule(std::string programFolder, const char* xdgDataHome,
                                 const char* home)
    : m_strProgramFolder(WithSlash(std::move(programFolder))) {
    // The member is read here because the parameter has been moved from. The installed flag must
    // be set before the next line, which chooses by it.
    m_bInstalled = IsInstalledTree(m_strProgramFolder);
    m_strFolder = m_bInstalled ? UserCallFolder(xdgDataHome, home) : m_strProgramFolder;
}

CCallFolderRule CCallFolderRule::ForThisProgram() {
    char folder[kMaxPath] = {};
    // An empty folder counts as not installed, so the call folder is then empty too.
    if (!GetProgramFolder(folder)) folder[0] = '\0';
    return CCallFolderRule(folder, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

std::string CCallFolderRule::UserCallFolder(const char* xdgDataHome, const char* home) {
    // Relative values are to be ignored, as the base-directory rules say.
    if (xdgDataHome && xdgDataHome[0] == '/') {
        return WithSlash(xdgDataHome) + "voxhive/calls/";
    }
    if (home && home[0] == '/') return WithSlash(home) + ".local/share/voxhive/calls/";
    return std::string();
}

bool CCallFolderRule::IsInstalledTree(const std::string& programFolder) {
    if (programFolder.empty()) return false;
    // For "/usr/bin/" the slash goes, the last name is "bin", and the marker is sought at
    // "/usr/share/voxhive/installed". For "/bin/" the prefix is "/".
    std::string bin = programFolder;
    while (bin.size() > 1 && bin.back() == '/') bin.pop_back();
    const size_t slash = bin.rfind('/');
    if (slash == std::string::npos || bin.substr(slash + 1) != "bin") return false;
    return IsFile(bin.substr(0, slash + 1) + kInstalledMarker);
}
