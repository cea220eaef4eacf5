// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "startup/CCallFolderRule.h"
#include "support/WaveFiles.h"

namespace fs = std::filesystem;

namespace {

// A tree of folders (and files, named with a trailing '!') under a temporary
// folder; the program's folder is one of them.
struct RuleCase {
    const char* name;
    // Made in this order, parents included, so an entry need not list the folders above it.
    std::vector<const char*> tree;
    // Given with or without a slash at its end; the third case leaves it out, and the rule must
    // cope with both.
    const char* programFolder;  // relative to the temporary folder
    // nullptr means the variable is unset and "" means it is set but empty. The rule receives
    // these as different values but must treat them alike.
    const char* xdgDataHome;    // "@" stands for the temporary folder
    const char* home;
    bool installed;
    const char* folder;  // expected call folder, "@" for the temporary folder; "" none
};

// Puts the temporary folder in place of a leading "@": with root /tmp/t, "@/xdg" becomes
// /tmp/t/xdg, while "data" stays relative. Null becomes an empty string, so a caller that must
// tell unset from empty has to look at the original pointer.
std::string Expand(const char* text, const std::string& root) {
    if (!text) return std::string();
    std::string s = text;
    if (!s.empty() && s[0] == '@') s = root + s.substr(1);
    return s;
}

// An installed program is one in a folder named bin with a regular file share/voxhive/installed
// beside that folder; the last four cases each break one part of this. Its calls then go under
// XDG_DATA_HOME if that is an absolute path, otherwise under HOME/.local/share, and with neither
// set there is no folder. A program that is not installed uses its own folder, whatever the
// variables say.
const RuleCase kCases[] = {
    {"build tree: the program's folder",
     {"build/bin"},
     "build/bin/",
     "@/xdg",
     "@/home",
     false,
     "@/build/bin/"},
    {"installed: the user's data folder",
     {"usr/bin", "usr/share/voxhive/installed!"},
     "usr/bin/",
     "@/xdg",
     "@/home",
     true,
     "@/xdg/voxhive/calls/"},
    {"installed in a user's own prefix",
     {"home/me/opt/bin", "home/me/opt/share/voxhive/installed!"},
     "home/me/opt/bin",
     "@/xdg/",
     "@/home",
     true,
     "@/xdg/voxhive/calls/"},
    {"installed, XDG_DATA_HOME unset",
     {"usr/bin", "usr/share/voxhive/installed!"},
     "usr/bin/",
     nullptr,
     "@/home",
     true,
     "@/home/.local/share/voxhive/calls/"},
    {"installed, XDG_DATA_HOME empty",
     {"usr/bin", "usr/share/voxhive/installed!"},
     "usr/bin/",
     "",
     "@/home",
     true,
     "@/home/.local/share/voxhive/calls/"},
    {"installed, XDG_DATA_HOME relative is ignored",
     {"usr/bin", "usr/share/voxhive/installed!"},
     "usr/bin/",
     "data",
     "@/home",
     true,
     "@/home/.local/share/voxhive/calls/"},
    {"installed, neither XDG_DATA_HOME nor HOME",
     {"usr/bin", "usr/share/voxhive/installed!"},
     "usr/bin/",
     nullptr,
     nullptr,
     true,
     ""},
    {"the marker is a folder, not a file",
     {"usr/bin", "usr/share/voxhive/installed"},
     "usr/bin/",
     "@/xdg",
     "@/home",
     false,
     "@/usr/bin/"},
    {"share/voxhive without the marker",
     {"usr/bin", "usr/share/voxhive"},
     "usr/bin/",
     "@/xdg",
     "@/home",
     false,
     "@/usr/bin/"},
    {"the marker beside a folder not named bin",
     {"build/out", "build/share/voxhive/installed!"},
     "build/out/",
     "@/xdg",
     "@/home",
     false,
     "@/build/out/"},
    {"bin without share/voxhive",
     {"usr/bin", "usr/share/other"},
     "usr/bin/",
     "@/xdg",
     "@/home",
     false,
     "@/usr/bin/"},
};

}  // namespace

TEST(CallFolderRule, BuildTreeKeepsTheProgramsFolderInstalledTreeUsesTheUsersDataFolder) {
    for (const RuleCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so a marker made for one case cannot make the next look
        // installed.
        CTempFolder root;
        for (const char* entry : c.tree) {
            std::string path = root.Path() + "/" + entry;
            if (path.back() == '!') {
                path.pop_back();
                // Only the parents are made as folders, since the last name has to stay free for
                // the file.
                fs::create_directories(fs::path(path).parent_path());
                std::ofstream(path) << "x";
            } else {
                // Without the "!" the last name becomes a folder too, which is how one case gets a
                // folder called "installed" where the marker file would be.
                fs::create_directories(path);
            }
        }
        // Kept in named strings because the rule is given pointers into them, which must stay
        // valid while it is in use.
        const std::string xdg = Expand(c.xdgDataHome, root.Path());
        const std::string home = Expand(c.home, root.Path());
        // The choice between a pointer and nullptr looks at the case itself, since Expand has
        // already turned null into an empty string.
        CCallFolderRule rule(root.Path() + "/" + c.programFolder,
                             c.xdgDataHome ? xdg.c_str() : nullptr,
                             c.home ? home.c_str() : nullptr);
        EXPECT_EQ(rule.IsInstalled(), c.installed);
        // For the case with no usable variable both sides are empty: the program is installed, yet
        // there is no folder to name.
        EXPECT_EQ(rule.Folder(), Expand(c.folder, root.Path()));
        // Nothing is made by asking.
        EXPECT_FALSE(fs::exists(root.Path() + "/xdg"));
    }
}
