// SPDX-License-Identifier: GPL-3.0-or-later
// The temporary output file: put in place on commit, removed otherwise, and
// a stale one of the same output (its writer gone) removed by the next start
// while one still being written is left alone.

#include "platform/CTempOutput.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "support/WaveFiles.h"

namespace {

std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(TempOutput, CommitReplacesTheLinkedFileAndAStaleOneGoesAtTheNextStart) {
    CTempFolder folder;
    const std::string out = folder.File("mix.wav");
    std::ofstream(folder.File("real.wav")) << "old";
    std::filesystem::create_symlink("real.wav", out);
    // Left by a killed writer: no lock. One still written: locked.
    std::ofstream(folder.File(".real.wav.Stale1")) << "x";
    std::ofstream(folder.File(".real.wav.Live22")) << "x";
    const int live = ::open(folder.File(".real.wav.Live22").c_str(), O_RDONLY);
    ASSERT_EQ(::flock(live, LOCK_EX), 0);
    // Not of this output, or not of the temporary shape.
    std::ofstream(folder.File(".other.wav.Stale1")) << "x";
    std::ofstream(folder.File(".real.wav.tooLongName")) << "x";

    std::string error;
    {
        CTempOutput temp;
        ASSERT_TRUE(temp.Create(out, error)) << error;
        EXPECT_EQ(temp.Target(), folder.File("real.wav"));
        EXPECT_FALSE(std::filesystem::exists(folder.File(".real.wav.Stale1")));
        EXPECT_TRUE(std::filesystem::exists(folder.File(".real.wav.Live22")));
        EXPECT_TRUE(std::filesystem::exists(folder.File(".other.wav.Stale1")));
        std::ofstream(temp.Path()) << "new";
        struct stat info {};
        ASSERT_EQ(::stat(temp.Path().c_str(), &info), 0);
        const mode_t mask = ::umask(0);
        ::umask(mask);
        EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);
        ASSERT_TRUE(temp.Commit(error)) << error;
    }
    EXPECT_TRUE(std::filesystem::is_symlink(out));
    std::string text;
    std::getline(std::ifstream(out), text);
    EXPECT_EQ(text, "new");
    ::close(live);
    // Its writer gone, the last one goes too; a temporary file not committed
    // goes with its object.
    {
        CTempOutput temp;
        ASSERT_TRUE(temp.Create(out, error)) << error;
    }
    EXPECT_EQ(Names(folder.Path()),
              (std::vector<std::string>{".other.wav.Stale1", ".real.wav.tooLongName", "mix.wav",
                                        "real.wav"}));
}

}  // namespace
