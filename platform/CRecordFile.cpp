// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/CRecordFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

#include "platform/AtomicFile.h"

namespace fs = std::filesystem;

// Load splits the whole text into lines and lets the caller judge them, while Append writes the
// whole text back with one line more. Append holds its FileLock from before the read until the
// write is done; otherwise two programs could read the same text and the later write would drop
// the other's line. Load takes no lock and relies on the file being replaced in one step.
bool CRecordFile::Load(const std::function<bool(std::string_view line)>& take,
                       std::vector<std::string>& warnings) const {
    std::string text, error;
    const UserFileStatus status = ReadUserFile(m_path, UserFileKind::History, text, error);
    if (status == UserFileStatus::Missing) return true;
    if (status == UserFileStatus::Failed) {
        warnings.push_back(error);
        return false;
    }
    std::uint64_t damaged = 0;
    std::vector<std::uint64_t> first;
    std::uint64_t number = 0;
    size_t begin = 0;
    while (begin < text.size()) {
        size_t end = text.find('\n', begin);
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + begin, end - begin);
        // Without a final line end, end is the text's size, so begin lands one past it and the
        // loop stops.
        begin = end + 1;
        // Counted before blank lines are passed over, so the number in the warning is the line's
        // place in the file.
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.find_first_not_of(" \t") == std::string_view::npos) continue;
        if (take(line)) continue;
        ++damaged;
        if (first.size() < kNamedLines) first.push_back(number);
    }
    if (damaged) warnings.push_back(DamagedWarning(m_path, damaged, first));
    return true;
}

std::string CRecordFile::DamagedWarning(const std::string& path, std::uint64_t count,
                                        const std::vector<std::uint64_t>& firstLines) {
    std::string text = path + ": " + std::to_string(count) +
                       (count == 1 ? " damaged line" : " damaged lines") +
                       " skipped and kept as " + (count == 1 ? "it is" : "they are") + " (line" +
                       (count == 1 ? " " : "s ");
    for (size_t i = 0; i < firstLines.size(); ++i) {
        if (i) text += ", ";
        text += std::to_string(firstLines[i]);
    }
    if (count > firstLines.size()) text += ", ...";
    return text + ")";
}

namespace {

// An exclusive lock on PATH.lock for the object's life.
class FileLock {
public:
    FileLock(const std::string& lockPath, int waitMs, std::string& error) {
        m_fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY, 0644);
        if (m_fd < 0) {
            error = lockPath + ": " + std::strerror(errno);
            return;
        }
        // Polled, not waited for: a program that holds the lock for good
        // must not hold this one too.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
        // Tried at least once, even with a wait of 0. A lock held elsewhere or an interrupted call
        // is tried again until the time is up; other errors end it at once.
        while (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
            if ((errno != EWOULDBLOCK && errno != EINTR) ||
                std::chrono::steady_clock::now() >= until) {
                error = errno == EWOULDBLOCK ? lockPath + ": held by another program"
                                             : lockPath + ": " + std::strerror(errno);
                ::close(m_fd);
                // Makes Held answer false and keeps the destructor from closing the descriptor a
                // second time.
                m_fd = -1;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    ~FileLock() {
        // Closing gives the lock up. The lock file itself stays: were it removed, one program
        // could hold the old file while another locks a new one of the same name.
        if (m_fd >= 0) ::close(m_fd);
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    bool Held() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

}  // namespace

bool CRecordFile::Append(const std::string& line, std::string& error) const {
    // Links are followed first, so programs that reach the file by different links meet at the
    // same lock.
    const std::string target = ::FollowLinks(m_path);
    const fs::path folder = fs::path(target).parent_path();
    std::error_code ec;
    // A failure is not reported here; it shows when the lock file cannot be opened in that folder.
    if (!folder.empty()) fs::create_directories(folder, ec);

    FileLock lock(target + ".lock", kLockWaitMs, error);
    if (!lock.Held()) return false;

    std::string text;
    const UserFileStatus status = ReadUserFile(target, UserFileKind::History, text, error);
    if (status == UserFileStatus::Failed) {
        if (target != m_path) error = m_path + " -> " + error;
        return false;
    }
    // Stays -1 when there is no earlier file whose permissions could be kept.
    int mode = -1;
    struct stat info {};
    if (status == UserFileStatus::Read && ::stat(target.c_str(), &info) == 0)
        mode = static_cast<int>(info.st_mode & 07777);
    // A last line cut short stays on its own line, skipped when read.
    if (!text.empty() && text.back() != '\n') text += '\n';
    text += line;
    text += '\n';
    return WriteFileAtomic(target, text, mode, error) != 0;
}
