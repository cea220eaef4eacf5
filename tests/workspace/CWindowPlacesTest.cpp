// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/FifoWatchdog.h"
#include "workspace/CWindowPlaces.h"
#include "workspace/LastFolder.h"

namespace {

// Checks that window places survive from one CWindowPlaces object to the next through the text
// file alone, and how loading and saving treat files that are damaged, out of reach or not
// ordinary. The tests work in temporary folders, write a file by hand or through Save, then look
// at the warnings, the places found and the file itself. A line holds a name and four whole
// numbers, separated by blanks. The last test puts the folder-keeping functions before a named
// pipe as well.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

TEST(CWindowPlacesTest, KeepsPlacesBetweenStartsInANewFolder) {
    QTemporaryDir dir;
    // Neither config nor voxhive exists yet, so Save has to make both folders.
    const std::string path = dir.filePath("config/voxhive/windows.conf").toStdString();
    {
        // The first object is gone before the second loads, so only the file can carry the places
        // over.
        CWindowPlaces places(path);
        std::vector<std::string> warnings;
        places.Load(warnings);
        EXPECT_TRUE(warnings.empty());
        places.Set("copySheet", {871, 0, 480, 700});
        // A negative position is valid and must keep its sign.
        places.Set("review", {-1366, 10, 500, 400});
        // With blanks as separators, a name containing one could not be read back. It must not
        // spoil the save or the other places.
        places.Set("bad name", {1, 2, 3, 4});
        std::string error;
        ASSERT_TRUE(places.Save(error)) << error;
    }
    CWindowPlaces again(path);
    std::vector<std::string> warnings;
    again.Load(warnings);
    EXPECT_TRUE(warnings.empty());
    WindowRect r;
    ASSERT_TRUE(again.Find("copySheet", r));
    EXPECT_EQ(r, (WindowRect{871, 0, 480, 700}));
    ASSERT_TRUE(again.Find("review", r));
    EXPECT_EQ(r, (WindowRect{-1366, 10, 500, 400}));
    EXPECT_FALSE(again.Find("bad name", r));
}

TEST(CWindowPlacesTest, DamagedLinesAreReportedAndWrittenBack) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("windows.conf").toStdString();
    // One good line, then three bad ones: a word for a number, a fifth number, and a zero as the
    // third number. The temporary stream closes at the end of the statement, so the text is on
    // disk before Load.
    std::ofstream(path) << "receiver 10 20 300 200\n"
                        << "copySheet 1 2 three 4\n"
                        << "review 1 2 3 4 5\n"
                        << "history 0 0 0 10\n";
    CWindowPlaces places(path);
    std::vector<std::string> warnings;
    places.Load(warnings);
    EXPECT_EQ(warnings.size(), 3u);
    WindowRect r;
    EXPECT_TRUE(places.Find("receiver", r));
    EXPECT_FALSE(places.Find("copySheet", r));
    places.Set("receiver", {30, 40, 300, 200});
    std::string error;
    ASSERT_TRUE(places.Save(error)) << error;
    const std::string text = ReadAll(path);
    EXPECT_NE(text.find("receiver 30 40 300 200\n"), std::string::npos);
    // Saving a changed place must keep the lines that could not be understood, character for
    // character.
    for (const char* kept : {"copySheet 1 2 three 4\n", "review 1 2 3 4 5\n", "history 0 0 0 10\n"})
        EXPECT_NE(text.find(kept), std::string::npos) << kept;
}

TEST(CWindowPlacesTest, AnUnwritableFolderIsAnErrorNotACrash) {
    QTemporaryDir dir;
    const std::string file = dir.filePath("plain").toStdString();
    // A plain file stands where a folder is needed, so the folder cannot be made, even by root.
    std::ofstream(file) << "x";
    CWindowPlaces places(file + "/voxhive/windows.conf");
    places.Set("receiver", {1, 2, 3, 4});
    std::string error;
    EXPECT_FALSE(places.Save(error));
    EXPECT_FALSE(error.empty());
}

}  // namespace

namespace {

// windows.conf and folders.conf that are not files to read are said once and
// left as they are: never waited on, read without end, or replaced.
TEST(CWindowPlacesTest, APlacesFileThatIsNoFileIsSaidAndNeverReplaced) {
    QTemporaryDir dir;
    const std::string big = dir.filePath("big.conf").toStdString();
    std::ofstream(big) << "main 1 2 3 4\n";
    // Grows the file to 1 GiB of zero bytes after one good line, without writing them out.
    std::filesystem::resize_file(big, 1u << 30);
    const std::string pipe = dir.filePath("pipe.conf").toStdString();
    CFifoWatchdog fifo(pipe);
    const std::string unreadable = dir.filePath("unreadable.conf").toStdString();
    std::ofstream(unreadable) << "main 1 2 3 4\n";
    std::filesystem::permissions(unreadable, std::filesystem::perms::none);
    const bool root = geteuid() == 0;
    // The explicit std::string gives the braced list a single element type.
    for (const std::string& path : {big, pipe, std::string("/dev/zero"), unreadable}) {
        if (path == unreadable && root) continue;  // root reads it anyway
        // Waiting for a writer on the pipe, or reading /dev/zero to an end it does not have, would
        // overrun this second.
        const auto start = std::chrono::steady_clock::now();
        CWindowPlaces places(path);
        std::vector<std::string> warnings;
        places.Load(warnings);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1)) << path;
        ASSERT_EQ(warnings.size(), 1u) << path;
        // Searching backwards from position 0 can match only at the start, so this tests that the
        // warning begins with the path.
        EXPECT_EQ(warnings[0].rfind(path + ": ", 0), 0u) << warnings[0];
        places.Set("main", {10, 20, 300, 400});
        std::string error;
        // Save reports success although it leaves the file alone; the trouble was already told by
        // Load.
        EXPECT_TRUE(places.Save(error)) << error;
        struct stat info {};
        // lstat looks at the path itself and does not open it, so the pipe cannot block here.
        ASSERT_EQ(lstat(path.c_str(), &info), 0);
        if (path == pipe) {
            EXPECT_TRUE(S_ISFIFO(info.st_mode));
        } else if (path == big) {
            // A rewritten file would hold one short line, so the unchanged size shows it was not
            // replaced.
            EXPECT_EQ(info.st_size, 1 << 30);
        } else if (path == "/dev/zero") {
            EXPECT_TRUE(S_ISCHR(info.st_mode));
        }
    }

    const std::string folders = dir.filePath("folders.conf").toStdString();
    CFifoWatchdog folderFifo(folders);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(StartFolder("save-run", folders), std::getenv("HOME"));
    std::string error;
    // Unlike Save above, KeepFolder must fail here and name the reason, while StartFolder just
    // falls back to the home folder.
    EXPECT_FALSE(KeepFolder("save-run", "/tmp", error, folders));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_NE(error.find("named pipe"), std::string::npos) << error;
    struct stat info {};
    ASSERT_EQ(lstat(folders.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

}  // namespace
