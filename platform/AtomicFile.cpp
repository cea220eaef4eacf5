// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/AtomicFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

// Writes to a temporary file in the target's own directory, sets its mode if asked, then renames
// it onto path. Sharing the directory matters because rename cannot cross file systems.
int WriteFileAtomic(const std::string& path, const std::string& bytes, std::string& error) {
    return WriteFileAtomic(path, bytes, -1, error);
}

int WriteFileAtomic(const std::string& path, const std::string& bytes, int mode,
                    std::string& error) {
    // The process id separates programs and the counter separates calls within one, so
    // simultaneous writers never share a temporary file.
    static std::atomic<unsigned> s_nTemp{0};
    const std::string temp =
        path + ".tmp" + std::to_string(getpid()) + "-" + std::to_string(s_nTemp++);
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Buffered data may fail only when flushed, so the stream is tested afterwards.
        out.flush();
        if (!out) {
            error = path + ": " + std::strerror(errno ? errno : EIO);
            out.close();
            std::remove(temp.c_str());
            return 0;
        }
    }
    // Done before the rename, so the new contents never appear at path with the wrong permissions.
    if (mode >= 0 && ::chmod(temp.c_str(), static_cast<mode_t>(mode)) != 0) {
        error = path + ": " + std::strerror(errno);
        std::remove(temp.c_str());
        return 0;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        error = path + ": " + std::strerror(errno);
        std::remove(temp.c_str());
        return 0;
    }
    return 1;
}
