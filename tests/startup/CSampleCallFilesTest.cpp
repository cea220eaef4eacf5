// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "startup/CSampleCallFiles.h"
#include "support/WaveFiles.h"

namespace fs = std::filesystem;

namespace {

// Checks on real files in a temporary folder which names count as finished calls and which as
// leftovers to remove, then how the generator's path and arguments are built. What is left in the
// folder is compared as a set, since directory_iterator lists entries in no fixed order.
std::set<std::string> Names(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

}  // namespace

TEST(SampleCallFiles, CountsWholeCallFilesAndRemovesOnlyTheGeneratorsPartFiles) {
    CTempFolder folder;
    // The first three names count as calls, whatever the case of .wav; the two that start with a
    // dot and end in .wav.part are removed, while .hidden and other.part each match only half of
    // that pattern and stay.
    for (const char* name : {"DL2ABC.WAV", "k1xyz.wav", "Mixed.Wav", ".G4AAA.WAV.part",
                             ".f5bbb.wav.part", "notes.txt", ".hidden", "other.part"}) {
        std::ofstream(folder.File(name)) << "x";
    }
    // Directories with matching names must be left out: counting dir.wav would give 4, and
    // removing .DIR.WAV.part would give 3.
    ASSERT_EQ(mkdir(folder.File("dir.wav").c_str(), 0700), 0);
    ASSERT_EQ(mkdir(folder.File(".DIR.WAV.part").c_str(), 0700), 0);
    const std::string path = folder.Path() + "/";

    EXPECT_EQ(CSampleCallFiles::CountCallFiles(path), 3);
    EXPECT_EQ(CSampleCallFiles::RemovePartFiles(path), 2);
    EXPECT_EQ(Names(folder.Path()),
              (std::set<std::string>{"DL2ABC.WAV", "k1xyz.wav", "Mixed.Wav", "notes.txt", ".hidden",
                                     "other.part", "dir.wav", ".DIR.WAV.part"}));
    EXPECT_EQ(CSampleCallFiles::CountCallFiles(path), 3);
    // A folder that does not exist gives 0.
    EXPECT_EQ(CSampleCallFiles::CountCallFiles(folder.File("missing") + "/"), 0);
}

TEST(SampleCallFiles, GeneratorIsTheToolBesideTheProgramAskedForCountCallsInTheFolder) {
    EXPECT_EQ(CSampleCallFiles::GeneratorPath("/opt/v/bin/"), "/opt/v/bin/voxhive-calls");
    // The folder is one argument, whatever it holds.
    EXPECT_EQ(CSampleCallFiles::GeneratorArguments("/home/a b/$x;y/", 200),
              (std::vector<std::string>{"--count", "200", "--folder", "/home/a b/$x;y/"}));
}
