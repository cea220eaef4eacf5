// SPDX-License-Identifier: GPL-3.0-or-later
#include "workspace/LastFolder.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>

#include "platform/AtomicFile.h"
#include "platform/UserFile.h"

namespace {

// The kept folders; false with error when the file is there but cannot be
// read (a pipe, a folder, too large), so it is not replaced.
bool Read(const std::string& path, std::map<std::string, std::string>& out, std::string& error) {
    std::string text;
    // A missing file is not Failed: text stays empty, out gets nothing and the result is true, so
    // KeepFolder can start a new file.
    const UserFileStatus status = ReadUserFile(path, UserFileKind::Settings, text, error);
    if (status == UserFileStatus::Failed) return false;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // Only the first space divides, so a folder may contain spaces: "log /home/a b" gives
        // "log" and "/home/a b".
        const size_t space = line.find(' ');
        if (line.empty() || line[0] == '#' || space == std::string::npos || space == 0) continue;
        out[line.substr(0, space)] = line.substr(space + 1);
    }
    return true;
}

std::string Home() {
    const char* home = std::getenv("HOME");
    // HOME unset or empty gives the root folder.
    return home && home[0] ? home : "/";
}

}  // namespace

std::string LastFolderPath() {
    std::string base;
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored, as the XDG base directory rules ask.
    if (config && config[0] == '/') {
        base = config;
    } else {
        base = Home() + "/.config";
    }
    return base + "/voxhive/folders.conf";
}

std::string StartFolder(const std::string& name, const std::string& path) {
    std::map<std::string, std::string> folders;
    std::string error;
    // The result can be ignored: after a failed read folders is empty and the home folder is
    // returned.
    Read(path, folders, error);
    const auto it = folders.find(name);
    std::error_code ec;
    // With ec, a folder that cannot be looked up counts as gone instead of throwing.
    if (it != folders.end() && std::filesystem::is_directory(it->second, ec)) return it->second;
    return Home();
}

int KeepFolder(const std::string& name, const std::string& folder, std::string& error,
               const std::string& path) {
    // A space would end the name early when read back, and a newline would split the entry in two.
    if (name.empty() || name.find_first_of(" \n") != std::string::npos ||
        folder.find('\n') != std::string::npos) {
        error = "not a folder name to keep";
        return 0;
    }
    std::map<std::string, std::string> folders;
    // The whole file is rewritten below, so the other dialogs' folders must be read first; if that
    // fails, nothing is written.
    if (!Read(path, folders, error)) return 0;
    folders[name] = folder;
    std::string text = "# Voxhive: the folder each file dialog last used\n";
    for (const auto& [key, value] : folders) text += key + ' ' + value + '\n';
    std::error_code ec;
    // ec is not looked at: without the folder, the write below fails and gives the reason.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    return WriteFileAtomic(path, text, error);
}
