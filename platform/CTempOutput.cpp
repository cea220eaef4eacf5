// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/CTempOutput.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>

#include "platform/UserFile.h"

namespace fs = std::filesystem;

namespace {

// What the signal handler removes: fixed slots, so the handler touches no
// allocated memory and calls nothing but unlink.
constexpr int kSlots = 8;
struct Slot {
    std::atomic<bool> used{false};
    char path[PATH_MAX];
};
Slot g_slots[kSlots];
std::mutex g_slotsMutex;

void RemoveAndResignal(int signal) {
    for (Slot& slot : g_slots) {
        if (slot.used.load(std::memory_order_acquire)) ::unlink(slot.path);
    }
    // Ended by the signal as if nothing had caught it, for the exit status.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void InstallHandlers() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
            struct sigaction old {};
            if (sigaction(signal, nullptr, &old) != 0) continue;
            // A signal the program ignores (nohup) or handles itself is left so.
            if (old.sa_handler != SIG_DFL || (old.sa_flags & SA_SIGINFO)) continue;
            struct sigaction action {};
            action.sa_handler = RemoveAndResignal;
            sigemptyset(&action.sa_mask);
            sigaction(signal, &action, nullptr);
        }
    });
}

int TakeSlot(const std::string& path) {
    if (path.size() >= PATH_MAX) return -1;
    std::lock_guard lock(g_slotsMutex);
    for (int i = 0; i < kSlots; ++i) {
        if (g_slots[i].used.load(std::memory_order_relaxed)) continue;
        std::memcpy(g_slots[i].path, path.c_str(), path.size() + 1);
        g_slots[i].used.store(true, std::memory_order_release);
        return i;
    }
    return -1;
}

void FreeSlot(int& slot) {
    if (slot < 0) return;
    g_slots[slot].used.store(false, std::memory_order_release);
    slot = -1;
}

// ".NAME." and six characters of mkstemp's.
bool IsTempName(const std::string& name, const std::string& prefix) {
    if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0)
        return false;
    for (size_t i = prefix.size(); i < name.size(); ++i) {
        const char c = name[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

}  // namespace

CTempOutput::~CTempOutput() { Discard(); }

int CTempOutput::RemoveStale(const std::string& output) {
    const fs::path target(FollowLinks(output));
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    const std::string prefix = "." + target.filename().string() + ".";
    int removed = 0;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        if (!IsTempName(entry.path().filename().string(), prefix)) continue;
        const int fd = ::open(entry.path().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) continue;
        struct stat info {};
        // A locked file is being written; the lock is gone with its writer.
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::unlink(entry.path().c_str()) == 0)
            ++removed;
        ::close(fd);
    }
    return removed;
}

bool CTempOutput::Create(const std::string& output, std::string& error) {
    Discard();
    InstallHandlers();
    m_target = FollowLinks(output);
    RemoveStale(m_target);
    const fs::path target(m_target);
    const std::string name = "." + target.filename().string() + ".XXXXXX";
    for (int attempt = 0; attempt < 10; ++attempt) {
        std::string temp = target.has_parent_path() ? (target.parent_path() / name).string() : name;
        const int fd = ::mkstemp(temp.data());
        if (fd < 0) {
            error = "Cannot create " + output + ": " + std::strerror(errno);
            return false;
        }
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        // Another start may have found it unlocked in the moment before the
        // lock: then it is gone and another name is taken.
        struct stat mine {}, there {};
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &mine) != 0 ||
            ::stat(temp.c_str(), &there) != 0 || mine.st_ino != there.st_ino ||
            mine.st_dev != there.st_dev) {
            ::close(fd);
            continue;
        }
        // mkstemp makes the file private; the output gets the usual mode.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        // A file replaced keeps its own mode (a link's file too).
        struct stat old {};
        const bool replaces = ::stat(m_target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
        ::fchmod(fd, replaces ? (old.st_mode & 07777) : (0666 & ~mask));
        m_fd = fd;
        m_path = temp;
        m_slot = TakeSlot(m_path);
        return true;
    }
    error = "Cannot create " + output + ": its temporary file kept vanishing";
    return false;
}

bool CTempOutput::Commit(std::string& error) {
    if (m_path.empty()) {
        error = "Nothing to put in place of " + m_target;
        return false;
    }
    if (std::rename(m_path.c_str(), m_target.c_str()) != 0) {
        error = "Cannot write " + m_target + ": " + std::strerror(errno);
        Discard();
        return false;
    }
    FreeSlot(m_slot);
    m_path.clear();
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    return true;
}

void CTempOutput::Discard() {
    FreeSlot(m_slot);
    if (!m_path.empty()) ::unlink(m_path.c_str());
    m_path.clear();
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
}
