// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/AtomicFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "platform/UserFile.h"

// Both forms end in the one that takes a mode: it resolves links, looks at what is at the target,
// writes a temporary file next to it, sets the mode and renames. Nothing touches the target before
// the rename, so each earlier failure only has to remove the temporary file.
int WriteFileAtomic(const std::string& path, const std::string& bytes, std::string& error) {
    return WriteFileAtomic(path, bytes, -1, error);
}

int WriteFileAtomic(const std::string& path, const std::string& bytes, int mode,
                    std::string& error) {
    static std::atomic<unsigned> s_nTemp{0};
    // A link is written through to its file; a pipe, a device or a folder in
    // the file's place is never replaced; a file replaced keeps its mode.
    const std::string target = FollowLinks(path);
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0) {
        if (!S_ISREG(old.st_mode)) {
            error = path + ": " +
                    (S_ISDIR(old.st_mode)    ? "it is a folder"
                     : S_ISFIFO(old.st_mode) ? "it is a named pipe"
                     : S_ISSOCK(old.st_mode) ? "it is a socket"
                                             : "it is a device") +
                    ", not replaced by a file";
            return 0;
        }
        // With no old file and no mode asked for, mode stays -1 and the chmod below is skipped.
        if (mode < 0) mode = static_cast<int>(old.st_mode & 07777);
    }
    // The process id keeps programs apart and the atomic counter keeps threads and repeated calls
    // apart; the same folder keeps the rename within one file system.
    const std::string temp =
        target + ".tmp" + std::to_string(getpid()) + "-" + std::to_string(s_nTemp++);
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Flushed before the check, so that a full disk shows up here and not in the destructor,
        // which reports nothing.
        out.flush();
        if (!out) {
            error = path + ": " + std::strerror(errno ? errno : EIO);
            out.close();
            std::remove(temp.c_str());
            return 0;
        }
    }
    // Done before the rename, so the file never appears under its final name with the wrong
    // permissions.
    if (mode >= 0 && ::chmod(temp.c_str(), static_cast<mode_t>(mode)) != 0) {
        error = path + ": " + std::strerror(errno);
        std::remove(temp.c_str());
        return 0;
    }
    if (std::rename(temp.c_str(), target.c_str()) != 0) {
        error = path + ": " + std::strerror(errno);
        std::remove(temp.c_str());
        return 0;
    }
    return 1;
}
