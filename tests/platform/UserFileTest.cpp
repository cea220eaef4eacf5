// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a file from the user's folders: what is refused, and why, before a
// byte is read or a wait begins.

#include "platform/UserFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "support/FifoWatchdog.h"
#include "support/WaveFiles.h"

namespace {

// Calls ReadUserFile on prepared paths and compares the status, the text and the error together.
// The first test fills a temporary folder with files, links and a directory and walks a table over
// them; the second offers a named pipe and times the call. The kind passed in sets the size limit
// and the wording, so one file can be read as a call list and refused as settings.
TEST(UserFile, RefusesWhatIsNoFileOrTooLargeNamingTheFileAndWhy) {
    CTempFolder folder;
    const std::string settings = folder.File("receiver.conf");
    // Seven bytes with the newline, which is the size expected below for both the file and the
    // link to it.
    std::ofstream(settings) << "rit=10\n";
    std::filesystem::create_symlink(settings, folder.File("link.conf"));
    // The link is followed to its target: a device that never ends must be refused for what it is.
    std::filesystem::create_symlink("/dev/zero", folder.File("zero.conf"));
    // The link exists but its target does not, so it counts as Missing, as a plain absent name
    // does, and not as Failed.
    std::filesystem::create_symlink(folder.File("gone"), folder.File("dangling.conf"));
    std::filesystem::create_directories(folder.File("folder.conf"));
    // Sparse files: their size is checked before any byte is read.
    std::filesystem::resize_file(
        (std::ofstream(folder.File("big.conf")), folder.File("big.conf")), 64 * 1024 + 1);
    // Exactly 65536 bytes is still allowed, while one byte more, as in big.conf, is refused. The
    // comma expression creates the file first, since resize_file needs one that exists.
    std::filesystem::resize_file(
        (std::ofstream(folder.File("edge.conf")), folder.File("edge.conf")), 64 * 1024);
    // 3 << 30 is 3221225472 bytes, or 3072 MB as the error gives it; the ull suffix keeps the
    // shift from overflowing an int.
    std::filesystem::resize_file(
        (std::ofstream(folder.File("huge.jsonl")), folder.File("huge.jsonl")), 3ull << 30);

    const struct {
        std::string name;
        UserFileKind kind;
        UserFileStatus status;
        std::string why;  // the error after "PATH: "
    } cases[] = {
        {"receiver.conf", UserFileKind::Settings, UserFileStatus::Read, ""},
        {"link.conf", UserFileKind::Settings, UserFileStatus::Read, ""},
        {"edge.conf", UserFileKind::Settings, UserFileStatus::Read, ""},
        {"none.conf", UserFileKind::Settings, UserFileStatus::Missing, "no such file"},
        {"dangling.conf", UserFileKind::Settings, UserFileStatus::Missing, "no such file"},
        {"zero.conf", UserFileKind::Settings, UserFileStatus::Failed,
         "it is a device, not a file"},
        {"folder.conf", UserFileKind::Settings, UserFileStatus::Failed,
         "it is a folder, not a file"},
        {"big.conf", UserFileKind::Settings, UserFileStatus::Failed,
         "larger than the 64 KB a settings file may hold (64.0 KB)"},
        {"big.conf", UserFileKind::CallList, UserFileStatus::Read, ""},
        {"huge.jsonl", UserFileKind::History, UserFileStatus::Failed,
         "larger than the 64 MB a history file may hold (3072 MB)"},
        {"huge.jsonl", UserFileKind::ScoreInput, UserFileStatus::Failed,
         "larger than the 64 MB a score input may hold (3072 MB)"},
    };
    for (const auto& c : cases) {
        // The old content must be gone after a refusal, so a caller cannot take it for the file's
        // text.
        std::string text = "old", error;
        const std::string path = folder.File(c.name);
        EXPECT_EQ(ReadUserFile(path, c.kind, text, error), c.status) << c.name;
        if (c.status == UserFileStatus::Read) {
            EXPECT_EQ(text.size(), c.name == "edge.conf"  ? 64u * 1024
                                   : c.name == "big.conf" ? 64u * 1024 + 1
                                                          : 7u);
        } else {
            EXPECT_TRUE(text.empty()) << c.name;
            EXPECT_EQ(error, path + ": " + c.why);
        }
    }
}

TEST(UserFile, ANamedPipeIsRefusedAtOnce) {
    CTempFolder folder;
    const std::string pipe = folder.File("copy-history.jsonl");
    CFifoWatchdog watchdog(pipe);
    ASSERT_TRUE(watchdog.Made());
    // Opening a pipe for reading normally waits until someone opens it for writing. The time limit
    // of one second shows that the refusal came without such a wait, on a steady clock that
    // changes to the system time do not affect.
    const auto start = std::chrono::steady_clock::now();
    std::string text, error;
    EXPECT_EQ(ReadUserFile(pipe, UserFileKind::History, text, error), UserFileStatus::Failed);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    watchdog.Stop();
    EXPECT_EQ(error, pipe + ": it is a named pipe, not a file");
}

}  // namespace
