// SPDX-License-Identifier: GPL-3.0-or-later
#include "receiver/ReceiverSettingsFile.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/AtomicFile.h"
#include "platform/UserFile.h"
#include "platform/UserFolders.h"

// Loads and saves the receiver's settings as text: loading starts from the defaults and runs the
// file through the parser, saving formats the settings and hands the text to an atomic write.
std::string ReceiverSettingsPath() { return UserConfigPath("receiver.conf"); }

int LoadReceiverSettings(const std::string& path, ReceiverSettings& settings, std::string& error) {
    settings = ReceiverSettings{};
    std::string text;
    switch (ReadUserFile(path, UserFileKind::Settings, text, error)) {
        case UserFileStatus::Missing:
            error.clear();
            return 1;
        case UserFileStatus::Failed:
            return 0;
        case UserFileStatus::Read:
            break;
    }
    // Written by an editor that marks UTF-8.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    std::string why;
    // A failed parse leaves settings untouched, so they still hold the defaults set at the top.
    if (!ParseReceiverSettings(text, settings, why)) {
        error = path + ": " + why;
        return 0;
    }
    return 1;
}

int SaveReceiverSettings(const std::string& path, const ReceiverSettings& settings,
                         std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // ec is not looked at: if the folder cannot be made, the write below decides the result.
    fs::create_directories(fs::path(path).parent_path(), ec);
    return WriteFileAtomic(path, FormatReceiverSettings(settings), error);
}
