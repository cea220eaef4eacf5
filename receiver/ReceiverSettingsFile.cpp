// SPDX-License-Identifier: GPL-3.0-or-later
#include "receiver/ReceiverSettingsFile.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/AtomicFile.h"

std::string ReceiverSettingsPath() {
    std::string base;
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && config[0] == '/') {
        base = config;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home ? home : "") + "/.config";
    }
    return base + "/voxhive/receiver.conf";
}

int LoadReceiverSettings(const std::string& path, ReceiverSettings& settings, std::string& error) {
    settings = ReceiverSettings{};
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return 1;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": " + std::strerror(errno);
        return 0;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad() || text.str().size() > 64 * 1024) {
        error = path + ": cannot be read";
        return 0;
    }
    std::string why;
    if (!ParseReceiverSettings(text.str(), settings, why)) {
        error = path + ": " + why;
        return 0;
    }
    return 1;
}

int SaveReceiverSettings(const std::string& path, const ReceiverSettings& settings,
                         std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    return WriteFileAtomic(path, FormatReceiverSettings(settings), error);
}
