// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/UserFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/ShownText.h"

// Opens and reads files the user names, with a size limit for each kind and error texts ready to
// be shown. Reading goes through the opener, which accepts only regular files, then checks the
// limit twice: against the reported size, and against the bytes that really arrive. The path is
// escaped in each message, because a file's name may itself hold control characters. Resolving
// links is separate and opens nothing.
std::uint64_t UserFileLimit(UserFileKind kind) {
    switch (kind) {
        case UserFileKind::Settings:
            return 64u << 10;
        case UserFileKind::CallList:
            return 1u << 20;
        case UserFileKind::Script:
        case UserFileKind::VoiceTable:
            return 4u << 20;
        case UserFileKind::RunMix:
            return 128u << 20;
        case UserFileKind::History:
        case UserFileKind::ScoreInput:
        case UserFileKind::RunRecord:
            break;
    }
    return 64u << 20;
}

const char* UserFileKindName(UserFileKind kind) {
    switch (kind) {
        case UserFileKind::Settings:
            return "settings file";
        case UserFileKind::CallList:
            return "call list";
        case UserFileKind::History:
            return "history file";
        case UserFileKind::Script:
            return "contest script";
        case UserFileKind::VoiceTable:
            return "voice table";
        case UserFileKind::RunRecord:
            return "run record";
        case UserFileKind::RunMix:
            return "run's mix";
        case UserFileKind::ScoreInput:
            break;
    }
    return "score input";
}

std::string ByteSizeText(std::uint64_t bytes) {
    char text[48];
    if (bytes >= (1u << 20)) {
        const double mb = static_cast<double>(bytes) / (1u << 20);
        // A whole number of megabytes drops its decimal: 4194304 bytes give "4 MB" and 1572864
        // give "1.5 MB".
        std::snprintf(text, sizeof text, mb == static_cast<double>(bytes >> 20) ? "%.0f MB" : "%.1f MB",
                      mb);
    } else if (bytes >= 1024) {
        const double kb = static_cast<double>(bytes) / 1024;
        std::snprintf(text, sizeof text, bytes % 1024 == 0 ? "%.0f KB" : "%.1f KB", kb);
    } else {
        std::snprintf(text, sizeof text, "%llu bytes", static_cast<unsigned long long>(bytes));
    }
    return text;
}

namespace {

const char* KindOfNonRegular(mode_t mode) {
    if (S_ISDIR(mode)) return "it is a folder, not a file";
    if (S_ISFIFO(mode)) return "it is a named pipe, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a file";
    if (S_ISSOCK(mode)) return "it is a socket, not a file";
    return "it is not a regular file";
}

}  // namespace

// On success the caller owns the descriptor and must close it; on failure the result is -1, size
// is left alone and error says why. The missing flag is set only when the system reports no such
// file, so a caller can tell absence from a file that can't be opened.
int OpenUserFile(const std::string& path, std::uint64_t& size, std::string& error,
                 bool* missing) {
    if (missing) *missing = false;
    // O_NONBLOCK: opening a pipe waits for a writer otherwise. The type is
    // checked on what was opened, so nothing can be swapped in between.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // Copied at once, since building the message may change errno.
        const int why = errno;
        if (missing && why == ENOENT) *missing = true;
        error = ShownText(path) + ": " + (why == ENOENT ? "no such file" : std::strerror(why));
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        error = ShownText(path) + ": " + std::strerror(errno);
        ::close(fd);
        return -1;
    }
    if (!S_ISREG(info.st_mode)) {
        error = ShownText(path) + ": " + KindOfNonRegular(info.st_mode);
        ::close(fd);
        return -1;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    // Non-blocking mode was wanted only for the open; the descriptor is handed on in blocking
    // mode.
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        error = ShownText(path) + ": " + std::strerror(errno);
        ::close(fd);
        return -1;
    }
    size = static_cast<std::uint64_t>(info.st_size);
    return fd;
}

// Returns the whole file in text, or leaves text empty with the reason in error. A missing file
// has its own status, apart from other failures.
UserFileStatus ReadUserFile(const std::string& path, UserFileKind kind, std::string& text,
                            std::string& error) {
    text.clear();
    std::uint64_t size = 0;
    bool missing = false;
    const int fd = OpenUserFile(path, size, error, &missing);
    if (fd < 0) return missing ? UserFileStatus::Missing : UserFileStatus::Failed;
    const std::uint64_t limit = UserFileLimit(kind);
    const std::string tooLarge = std::string(": larger than the ") + ByteSizeText(limit) + " a " +
                                 UserFileKindName(kind) + " may hold";
    // Refuses a file already known to be too large before any memory is taken for it.
    if (size > limit) {
        error = ShownText(path) + tooLarge + " (" + ByteSizeText(size) + ")";
        ::close(fd);
        return UserFileStatus::Failed;
    }
    text.resize(static_cast<size_t>(size));
    size_t have = 0;
    for (;;) {
        // One byte past the limit is room enough to see that it was passed.
        if (have == text.size()) {
            if (have > limit) break;
            // Reached when the reported size has been filled, or at once if it was 0: the file may
            // have grown, so only a read of 0 bytes proves the end. With a limit of 65536 and that
            // many bytes read, the buffer becomes 65537, and one more byte shows the excess.
            text.resize(std::min<size_t>(static_cast<size_t>(limit) + 1, have + 65536));
        }
        const ssize_t n = ::read(fd, text.data() + have, text.size() - have);
        // A signal interrupted the read before any data came; it is simply tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = ShownText(path) + ": " + std::strerror(errno);
            ::close(fd);
            text.clear();
            return UserFileStatus::Failed;
        }
        if (n == 0) break;
        have += static_cast<size_t>(n);
    }
    ::close(fd);
    if (have > limit) {
        error = ShownText(path) + tooLarge;
        text.clear();
        return UserFileStatus::Failed;
    }
    // Drops the spare room added while looking for the end.
    text.resize(have);
    return UserFileStatus::Read;
}

// Follows a chain of links to the name at its end, which need not exist. A path that is no link
// comes back unchanged; if a link can't be read, the name reached so far is returned, as it is
// after 40 steps of a loop.
std::string FollowLinks(const std::string& path) {
    namespace fs = std::filesystem;
    fs::path at(path);
    std::error_code ec;
    // As many links as the system itself follows before it gives up.
    for (int i = 0; i < 40 && fs::is_symlink(at, ec); ++i) {
        const fs::path to = fs::read_symlink(at, ec);
        if (ec) break;
        // A relative target counts from the link's own folder: /a/b naming "c" leads to /a/c.
        at = to.is_absolute() ? to : at.parent_path() / to;
    }
    return at.string();
}
