// SPDX-License-Identifier: GPL-3.0-or-later
#include "startup/CCommandLine.h"

#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "library/CallList.h"

#ifndef VOXHIVE_VERSION
// Used when the build defines no version; the version line then ends in "unknown".
#define VOXHIVE_VERSION "unknown"
#endif

// Reads the program's arguments into members and turns a folder named by the user into a checked
// absolute path. Parse looks at the text alone and stops at the first argument it cannot use, with
// the reason in m_strError; options before that one stay recorded, and of several --calls the last
// counts. Whether the folder exists is found out by ResolveCallFolder, which asks the file system.
bool CCommandLine::Parse(const std::vector<std::string>& args) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            m_bHelp = true;
        } else if (arg == "--version") {
            m_bVersion = true;
        } else if (arg == "--contest") {
            m_bContest = true;
        } else if (arg == "--calls" || arg.rfind("--calls=", 0) == 0) {
            // "--calls" has 7 characters, so anything longer that got here has the "--calls="
            // form, with its value from index 8: "--calls=/x" gives "/x".
            const bool bInline = arg.size() > 7;
            if (!bInline && i + 1 >= args.size()) {
                m_strError = "--calls needs a folder";
                return false;
            }
            // The separate form also uses up the next argument, whatever it looks like: "--calls
            // --contest" takes "--contest" as the folder's name.
            m_strCallFolder = bInline ? arg.substr(8) : args[++i];
            // Catches both "--calls=" with nothing behind it and an empty argument after
            // "--calls".
            if (m_strCallFolder.empty()) {
                m_strError = "--calls needs a folder";
                return false;
            }
        } else if (!arg.empty() && arg[0] == '-') {
            m_strError = "unknown option " + arg;
            return false;
        } else {
            // An empty argument ends up here too, since the branch above needs a first character
            // to test.
            m_strError = "unexpected argument \"" + arg + "\"";
            return false;
        }
    }
    return true;
}

std::string CCommandLine::UsageText() {
    return "Usage: voxhive [--calls DIR] [--contest]\n"
           "Trains copying voice (SSB) contest pileups: plays several stations calling at\n"
           "once, each mistuned, drifting and fading, optionally over noise, and logs what\n"
           "was played. Also records, plays, saves and deletes call files.\n"
           "\n"
           "  --calls DIR  take the call files from DIR and keep new recordings there\n"
           "               (default: the program's folder when run from its build tree,\n"
           "               $XDG_DATA_HOME/voxhive/calls when installed, made and filled\n"
           "               with 200 sample calls on the first start)\n"
           "  --contest    open the contest window at start: work callers one at a time\n"
           "               with a contest logger's keys (Ctrl+T in the main window)\n"
           "  --help       show this text\n"
           "  --version    show the version\n"
           "\n"
           "Exit status: 0 when the window is closed; 1 when the display cannot be opened\n"
           "or is lost; 2 for a usage error.\n";
}

std::string CCommandLine::VersionLine(const char* program) {
    return std::string(program) + " " + VOXHIVE_VERSION;
}

std::string CCommandLine::VersionText(const char* program) {
    return VersionLine(program) +
           "\n"
           "Copyright (C) 2026 the Voxhive developers.\n"
           "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
           "This is free software: you are free to change and redistribute it.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n";
}

bool CCommandLine::ResolveCallFolder(const std::string& given, std::string& folder,
                                     std::string& error) {
    // realpath needs room for PATH_MAX bytes here. It makes the path absolute and follows symbolic
    // links, so the result stays valid if the working folder changes later.
    char resolved[PATH_MAX];
    struct stat info;
    if (!realpath(given.c_str(), resolved) || stat(resolved, &info) != 0) {
        error = "--calls: " + given + ": " + std::strerror(errno);
        return false;
    }
    if (!S_ISDIR(info.st_mode)) {
        error = "--calls: " + given + " is not a folder";
        return false;
    }
    std::string path = resolved;
    // The root folder already ends with a slash; other resolved paths do not.
    if (path.back() != '/') path += '/';
    // The pattern is the folder followed by "*.wav" in a fixed buffer.
    if (path.size() + sizeof "*.wav" > kMaxPath) {
        // sizeof "*.wav" is 6, as it counts the closing null, so the longest path accepted, its
        // final slash included, is kMaxPath - 6 characters.
        error = "--calls: the folder's path is too long (at most " +
                std::to_string(kMaxPath - sizeof "*.wav") + " characters): " + path;
        return false;
    }
    // Written just on success: after a failure the caller's folder is as it was.
    folder = path;
    return true;
}
