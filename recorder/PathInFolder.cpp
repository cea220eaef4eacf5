// SPDX-License-Identifier: GPL-3.0-or-later
#include "recorder/PathInFolder.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

// Tries the name as spelled first, so an exact match wins over one in other capitals, then takes
// the first match readdir gives. With no match or an unreadable folder the exact path comes back,
// so the result need not exist.
std::string PathInFolder(const std::string& folder, const std::string& name) {
    const std::string exact = folder + name;
    struct stat info;
    if (stat(exact.c_str(), &info) == 0) return exact;
    std::string found = exact;
    if (DIR* dir = opendir(folder.empty() ? "." : folder.c_str())) {
        while (dirent* entry = readdir(dir)) {
            if (strcasecmp(entry->d_name, name.c_str()) == 0) {
                found = folder + entry->d_name;
                break;
            }
        }
        closedir(dir);
    }
    return found;
}
