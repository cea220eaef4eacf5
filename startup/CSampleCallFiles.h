// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The files behind a first start's sample calls: what is counted as made,
// how the generator is asked for them, and what a cancelled run leaves.

#include <string>
#include <vector>

class CSampleCallFiles {
public:
    static constexpr int kSampleCount = 200;

    // The number of call files in folder (ending with '/'), as the call list
    // sees them; the generator's hidden part files are not among them.
    static int CountCallFiles(const std::string& folder);
    // The generator beside the program.
    static std::string GeneratorPath(const std::string& programFolder);
    // The generator's arguments for count calls written into folder.
    static std::vector<std::string> GeneratorArguments(const std::string& folder, int count);
    // Removes the part files a stopped generator left (".NAME.WAV.part");
    // returns how many were removed.
    static int RemovePartFiles(const std::string& folder);
};
