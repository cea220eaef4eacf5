// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "startup/CCommandLine.h"
#include "support/WaveFiles.h"

namespace {

// Checks the command-line parser and the folder resolver behind its call-folder option. A table of
// argument lists drives one test, which parses each row with a fresh parser and compares the
// outcome with the row's expected values. Two more tests pin the version text, whose first line
// must equal the separately built version line. The last test works on real folders under a
// temporary root, since the resolver's answer depends on the file system and on the process's
// current folder.
struct ParseCase {
    std::vector<std::string> args;
    bool ok;
    bool help;
    bool version;
    const char* calls;
    // Compared for every row, so a successful parse must leave the error empty.
    const char* error;
    // The default lets rows that don't expect contest mode leave this value out.
    bool contest = false;
};

// An option that takes a value takes the next argument whatever it looks like: "--calls" followed
// by "--help" gives the folder "--help" and no help request.
const ParseCase kParseCases[] = {
    {{}, true, false, false, "", ""},
    {{"--help"}, true, true, false, "", ""},
    {{"-h"}, true, true, false, "", ""},
    {{"--version"}, true, false, true, "", ""},
    {{"--calls", "/tmp/c"}, true, false, false, "/tmp/c", ""},
    {{"--calls=/tmp/c"}, true, false, false, "/tmp/c", ""},
    {{"--calls", "--help"}, true, false, false, "--help", ""},
    {{"--contest"}, true, false, false, "", "", true},
    {{"--calls", "/tmp/c", "--contest"}, true, false, false, "/tmp/c", "", true},
    {{"--contest=1"}, false, false, false, "", "unknown option --contest=1"},
    {{"--calls"}, false, false, false, "", "--calls needs a folder"},
    {{"--calls="}, false, false, false, "", "--calls needs a folder"},
    {{"--bogus"}, false, false, false, "", "unknown option --bogus"},
    {{"-x"}, false, false, false, "", "unknown option -x"},
    {{"--version", "--nope"}, false, false, true, "", "unknown option --nope"},
    {{"calls"}, false, false, false, "", "unexpected argument \"calls\""},
};

}  // namespace

TEST(CommandLine, ParsesOptionsAndRefusesWhatItDoesNotKnow) {
    for (const ParseCase& c : kParseCases) {
        std::string joined;
        for (const std::string& a : c.args) joined += a + " ";
        SCOPED_TRACE(joined);
        CCommandLine line;
        EXPECT_EQ(line.Parse(c.args), c.ok);
        EXPECT_EQ(line.Error(), c.error);
        // After a refusal only the result and the error count; the version flag in the "--version
        // --nope" row is not compared.
        if (c.ok) {
            EXPECT_EQ(line.Help(), c.help);
            EXPECT_EQ(line.Version(), c.version);
            EXPECT_EQ(line.CallFolder(), c.calls);
            EXPECT_EQ(line.Contest(), c.contest);
        }
    }
}

TEST(CommandLine, VersionLineNamesTheProgramAndTheProjectsVersion) {
    EXPECT_EQ(CCommandLine::VersionLine("voxhive-calls"), "voxhive-calls " VOXHIVE_VERSION);
    EXPECT_NE(std::string(VOXHIVE_VERSION), "unknown");
}

TEST(CommandLine, VersionTextCarriesTheLicenceAfterTheVersionLine) {
    const std::string text = CCommandLine::VersionText("voxhive-render");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(text.rfind(CCommandLine::VersionLine("voxhive-render") + "\nCopyright (C) ", 0), 0u)
        << text;
    EXPECT_NE(text.find("\nLicense GPLv3+: GNU GPL version 3 or later"), std::string::npos);
    EXPECT_NE(text.find("\nThere is NO WARRANTY"), std::string::npos);
    EXPECT_EQ(text.back(), '\n');
}

TEST(CommandLine, CallFolderIsMadeAbsoluteAndMustBeAFolderThatFitsThePattern) {
    CTempFolder root;
    std::ofstream(root.File("file")) << "x";
    // Links in the temporary path are resolved here, because the resolver is expected to return
    // the real path.
    const std::string real = std::filesystem::canonical(root.Path()).string();
    std::string folder = "unchanged";
    std::string error;

    EXPECT_TRUE(CCommandLine::ResolveCallFolder(root.Path(), folder, error)) << error;
    EXPECT_EQ(folder, real + "/");

    // A relative folder is taken from the current folder.
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    ASSERT_EQ(chdir(root.Path().c_str()), 0);
    ASSERT_EQ(mkdir("sub", 0700), 0);
    // The result is kept and checked only after changing back, as the current folder belongs to
    // the whole process.
    const bool relativeOk = CCommandLine::ResolveCallFolder("sub", folder, error);
    ASSERT_EQ(chdir(cwd), 0);
    EXPECT_TRUE(relativeOk) << error;
    EXPECT_EQ(folder, real + "/sub/");

    // A marker value: the three refusals below must all leave it as it is.
    folder = "unchanged";
    EXPECT_FALSE(CCommandLine::ResolveCallFolder(root.File("missing"), folder, error));
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;
    EXPECT_FALSE(CCommandLine::ResolveCallFolder(root.File("file"), folder, error));
    EXPECT_NE(error.find("is not a folder"), std::string::npos) << error;

    // The folder and "*.wav" must fit the 260-character pattern.
    std::string deep = root.Path();
    // The folders are really made, one level at a time, so that length is the only ground for
    // refusal.
    while (deep.size() < 300) {
        deep += "/aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa";
        ASSERT_EQ(mkdir(deep.c_str(), 0700), 0);
    }
    EXPECT_FALSE(CCommandLine::ResolveCallFolder(deep, folder, error));
    EXPECT_NE(error.find("too long"), std::string::npos) << error;
    EXPECT_EQ(folder, "unchanged");
}
