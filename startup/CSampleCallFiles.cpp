// SPDX-License-Identifier: GPL-3.0-or-later
#include "startup/CSampleCallFiles.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include "library/CallList.h"
#include "platform/DirList.h"

namespace {

// Counts finished call files, builds the generator's command, and clears away its unfinished
// files. Finished and unfinished files are told apart by name alone: a part file starts with a dot
// and ends in ".wav.part" in any case. Folders are joined to names directly, so they must end with
// '/'.
bool IsPartFile(const std::string& name) {
    static const char kEnd[] = ".wav.part";
    const size_t endLength = sizeof kEnd - 1;
    // At least one character must stand between the dot and the 9-character ending: ".A.WAV.part"
    // passes with 11, "..wav.part" does not.
    return name.size() > endLength + 1 && name[0] == '.' &&
           strcasecmp(name.c_str() + name.size() - endLength, kEnd) == 0;
}

}  // namespace

int CSampleCallFiles::CountCallFiles(const std::string& folder) {
    return static_cast<int>(ListMatchingFiles(folder + "*.wav", kMaxCallName).size());
}

std::string CSampleCallFiles::GeneratorPath(const std::string& programFolder) {
    return programFolder + "voxhive-calls";
}

std::vector<std::string> CSampleCallFiles::GeneratorArguments(const std::string& folder,
                                                              int count) {
    return {"--count", std::to_string(count), "--folder", folder};
}

int CSampleCallFiles::RemovePartFiles(const std::string& folder) {
    int removed = 0;
    DIR* dir = opendir(folder.c_str());
    // A folder that cannot be opened counts as nothing removed, not as an error.
    if (!dir) return 0;
    while (dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (!IsPartFile(name)) continue;
        const std::string path = folder + name;
        struct stat info;
        // lstat does not follow links, so a link or folder with a part file's name is left alone.
        if (lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        if (unlink(path.c_str()) == 0) ++removed;
    }
    closedir(dir);
    return removed;
}
