// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "support/WaveFiles.h"
#include "takes/CCallListParser.h"
#include "takes/CTakeList.h"

// Follows a call list from text to the end of its takes. CCallListParser turns lines into
// CCallSign objects and messages about bad lines, and CTakeList then steps through those calls,
// counting saves and skips.
TEST(CCallListParserTest, GoodLinesKeptAndEachBadLineReported) {
    std::vector<CCallSign> calls;
    std::vector<std::string> bad;
    CCallListParser::Parse(
        "\xEF\xBB\xBF# Super Check Partial\n\n k1abc \r\nDL2../X\ndl2abc/p\nDL2ABCP\nW1 "
        "AW\n#W1AW\n",
        "my.scp", calls, bad);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].Call(), "K1ABC");
    EXPECT_EQ(calls[1].FileName(), "DL2ABCP.WAV");
    EXPECT_EQ(
        bad,
        (std::vector<std::string>{
            "my.scp:4: \"DL2../X\" cannot be a file name (only letters, digits and '/' may occur)",
            "my.scp:7: \"W1 AW\" cannot be a file name (only letters, digits and '/' may occur)"}));
}

TEST(CCallListParserTest, ReadFileTellsAnUnreadableFileFromAnEmptyList) {
    CTempFolder folder;
    std::vector<CCallSign> calls;
    std::vector<std::string> bad;
    std::string error;
    EXPECT_EQ(CCallListParser::ReadFile(folder.File("none.scp"), calls, bad, error), 0);
    EXPECT_NE(error.find("Cannot read the call list"), std::string::npos);
    // On Linux fopen can open a folder for reading and only the read fails, so a folder needs its
    // own answer.
    EXPECT_EQ(CCallListParser::ReadFile(folder.Path(), calls, bad, error), 0);
    EXPECT_NE(error.find("it is a folder"), std::string::npos);
    ASSERT_TRUE(WriteFileBytes(folder.File("c.scp"), WaveBytes{'#', '\n'}));
    // Success with no calls is a valid result, so callers must check for an empty list themselves.
    EXPECT_EQ(CCallListParser::ReadFile(folder.File("c.scp"), calls, bad, error), 1);
    EXPECT_TRUE(calls.empty());
}

TEST(CTakeListTest, PositionSavesAndSkips) {
    std::vector<CCallSign> calls;
    std::vector<std::string> bad;
    CCallListParser::Parse("K1ABC\nG4XYZ\nW1AW\n", "l", calls, bad);
    CTakeList list(calls);
    EXPECT_EQ(list.Position(), "1 of 3");
    EXPECT_EQ(list.CurrentFileName(), "K1ABC.WAV");
    list.Saved();
    EXPECT_EQ(list.Position(), "2 of 3");
    list.Skip();
    EXPECT_EQ(list.Current().name, "W1AW");
    list.Saved();
    EXPECT_TRUE(list.Done());
    EXPECT_EQ(list.Position(), "3 of 3 done");
    EXPECT_EQ(list.CurrentFileName(), "");
    list.Skip();  // nothing past the end
    // K1ABC and W1AW were saved and G4XYZ skipped; the Skip() after the end adds nothing.
    EXPECT_EQ(list.SavedCount(), 2);
    EXPECT_EQ(list.SkippedCount(), 1);
}
