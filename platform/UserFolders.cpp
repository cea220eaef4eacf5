// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/UserFolders.h"

#include <cstdlib>

namespace {

// Joins the variable's folder, or HOME plus the given suffix, with the program's folder and the
// name; it creates nothing on disk. With HOME unset as well, a settings path starts at
// /.config/voxhive/.
std::string UserPath(const char* variable, const char* underHome, const std::string& name) {
    std::string base;
    const char* folder = std::getenv(variable);
    // A relative folder is not meant for us to use.
    if (folder && folder[0] == '/') {
        base = folder;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home ? home : "") + underHome;
    }
    return base + "/voxhive/" + name;
}

}  // namespace

std::string UserConfigPath(const std::string& name) {
    return UserPath("XDG_CONFIG_HOME", "/.config", name);
}

std::string UserDataPath(const std::string& name) {
    return UserPath("XDG_DATA_HOME", "/.local/share", name);
}
