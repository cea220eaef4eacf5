// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "workspace/CWindowPlaces.h"

namespace {

// Writes named rectangles to a text file, one name and four numbers to a line, and reads them back
// through a second object or as raw text. Damaged lines must come back as warnings from Load, and
// a failed Save as false with an error text.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

TEST(CWindowPlacesTest, KeepsPlacesBetweenStartsInANewFolder) {
    QTemporaryDir dir;
    // Neither config nor voxhive exists yet: Load must accept the missing file without a warning
    // and Save must create both folders.
    const std::string path = dir.filePath("config/voxhive/windows.conf").toStdString();
    {
        CWindowPlaces places(path);
        std::vector<std::string> warnings;
        places.Load(warnings);
        EXPECT_TRUE(warnings.empty());
        places.Set("copySheet", {871, 0, 480, 700});
        places.Set("review", {-1366, 10, 500, 400});
        // A space separates the fields, so this name could not be read back. Save still succeeds,
        // and the entry is left out without spoiling the file.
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
    // The temporary stream closes at the end of the statement, so Load sees the whole text. After
    // one good line come a word for a number, a fifth number and a zero width.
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
    for (const char* kept : {"copySheet 1 2 three 4\n", "review 1 2 3 4 5\n", "history 0 0 0 10\n"})
        EXPECT_NE(text.find(kept), std::string::npos) << kept;
}

TEST(CWindowPlacesTest, AnUnwritableFolderIsAnErrorNotACrash) {
    QTemporaryDir dir;
    // A plain file stands where a folder is needed, so creating the path fails whatever rights the
    // user has.
    const std::string file = dir.filePath("plain").toStdString();
    std::ofstream(file) << "x";
    CWindowPlaces places(file + "/voxhive/windows.conf");
    places.Set("receiver", {1, 2, 3, 4});
    std::string error;
    EXPECT_FALSE(places.Save(error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
