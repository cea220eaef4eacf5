// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DirList.h"

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>

// Splits the pattern at its last slash, then keeps the folder's entries that pass the length,
// wildcard and file type tests. A folder that cannot be opened gives an empty list.
std::vector<std::string> ListMatchingFiles(const std::string& pattern, size_t maxNameLength) {
    std::vector<std::string> names;
    const size_t slash = pattern.rfind('/');
    const std::string folder =
        slash == std::string::npos ? std::string(".") : pattern.substr(0, slash + 1);
    const std::string wildcard = slash == std::string::npos ? pattern : pattern.substr(slash + 1);

    DIR* dir = opendir(folder.c_str());
    if (!dir) return names;
    while (dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.size() >= maxNameLength) continue;
        // FNM_PERIOD keeps "*" from matching names that start with a dot.
        if (fnmatch(wildcard.c_str(), name.c_str(), FNM_CASEFOLD | FNM_PERIOD) != 0) continue;
        struct stat info;
        const std::string path = (folder.back() == '/' ? folder : folder + "/") + name;
        if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        names.push_back(name);
    }
    closedir(dir);
    return names;
}
