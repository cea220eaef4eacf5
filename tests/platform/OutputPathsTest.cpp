// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/CTempOutput.h"
#include "platform/OutputPaths.h"
#include "support/FifoWatchdog.h"
#include "support/WaveFiles.h"

namespace {

// Checks output paths against real files in a temporary folder, first the refusals and then the
// writing. A table of output lists goes through CheckOutputPaths with the script as the run's one
// input, and the text returned is compared with the start of the expected refusal, or with "" when
// the outputs are fine. The second test takes a symbolic link through CTempOutput: create, write
// to its path, commit, then look at the link and its file.
TEST(OutputPaths, EveryOutputIsCheckedBeforeAnyIsWritten) {
    CTempFolder folder;
    const std::string dir = folder.File("dir");
    std::filesystem::create_directory(dir);
    CFifoWatchdog fifo(folder.File("pipe"));
    const std::string script = folder.File("script.txt");
    std::ofstream(script) << "0 cq\n";
    std::filesystem::create_symlink(script, folder.File("link-to-script"));
    const std::string locked = folder.File("locked");
    std::filesystem::create_directory(locked);
    // Without the write bit no file can be created inside, but root is not held to permission
    // bits, so the last case expects no refusal for user id 0.
    std::filesystem::permissions(
        locked, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const std::string out = folder.File("out.wav");
    const struct {
        std::vector<std::string> outputs;
        std::string why;  // "" when all may be written
    } cases[] = {
        {{out, folder.File("log.json")}, ""},
        {{out, dir}, dir + ": it is a folder"},
        {{out, folder.File("pipe")}, folder.File("pipe") + ": it is a named pipe"},
        {{"/dev/null"}, "/dev/null: it is a device"},
        {{out, folder.File("none/x.txt")}, folder.File("none/x.txt") + ": its folder"},
        {{out, out}, out + ": given for two outputs"},
        {{out, folder.File("./out.wav")}, folder.File("./out.wav") + ": given for two outputs"},
        {{script}, script + ": it is an input of this run"},
        {{folder.File("link-to-script")}, folder.File("link-to-script") + ": it is an input"},
        {{locked + "/x.txt"},
         geteuid() == 0 ? "" : locked + "/x.txt: its folder cannot be written"},
    };
    for (const auto& c : cases) {
        const std::string why = CheckOutputPaths(c.outputs, {script});
        if (c.why.empty()) {
            EXPECT_EQ(why, "") << c.outputs.back();
        } else {
            // Matches only at position 0. An empty prefix would match any message, which is why ""
            // is compared whole above.
            EXPECT_EQ(why.rfind(c.why, 0), 0u) << why;
        }
    }
    std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
}

// An output through a link writes the link's file, keeping its mode.
TEST(OutputPaths, ALinkIsWrittenThroughAndItsFileKeepsItsMode) {
    CTempFolder folder;
    const std::string file = folder.File("real.wav");
    std::ofstream(file) << "old";
    ::chmod(file.c_str(), 0600);
    const std::string link = folder.File("link.wav");
    std::filesystem::create_symlink("real.wav", link);
    CTempOutput part;
    std::string error;
    ASSERT_TRUE(part.Create(link, error)) << error;
    // The unnamed stream closes at the end of this statement, so the text is in the file before
    // Commit.
    std::ofstream(part.Path()) << "new";
    ASSERT_TRUE(part.Commit(error)) << error;
    // Renaming onto the link's own path would have left a regular file here.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // With a umask of 022 a new file would get 0644, so 0600 shows the old mode was kept.
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    std::ifstream in(file);
    std::string text;
    in >> text;
    EXPECT_EQ(text, "new");
}

}  // namespace
