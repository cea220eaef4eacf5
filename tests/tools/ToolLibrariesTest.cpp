// SPDX-License-Identifier: GPL-3.0-or-later
// The command-line tools open no window: the shared libraries they need (the
// NEEDED entries of their dynamic section) hold no Qt, SDL or X library.

#include <gtest/gtest.h>

#include <QProcess>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Reads with readelf which shared libraries a built program names directly, and checks the names
// by pattern. The command-line tools must match no window library, while the main program must
// match several, which proves that the reading works. Libraries pulled in by other libraries are
// not seen.
std::vector<std::string> NeededLibraries(const char* program) {
    QProcess readelf;
    readelf.start(QStringLiteral("readelf"),
                  {QStringLiteral("-d"),
                   QStringLiteral(VOXHIVE_BINARY_DIR "/bin/") + QString::fromUtf8(program)});
    EXPECT_TRUE(readelf.waitForFinished(30000)) << program;
    EXPECT_EQ(readelf.exitCode(), 0) << readelf.readAllStandardError().toStdString();
    std::istringstream lines(readelf.readAllStandardOutput().toStdString());
    // The name between the square brackets is captured: "(NEEDED) Shared library: [libm.so.6]"
    // gives libm.so.6.
    const std::regex needed(R"(\(NEEDED\)\s+Shared library: \[([^\]]+)\])");
    std::vector<std::string> libraries;
    std::smatch match;
    for (std::string line; std::getline(lines, line);) {
        if (std::regex_search(line, match, needed)) libraries.push_back(match[1]);
    }
    return libraries;
}

// The trailing .* is needed because regex_match must cover the whole name. Any Qt 6 module
// matches, even libQt6Core.so.6.
const std::regex kWindowLibrary(R"(^lib(Qt6|SDL2|xcb|X11|GL|EGL|OpenGL|xkbcommon).*)");

}  // namespace

TEST(ToolLibrariesTest, ToolsNeedNoWindowOrSoundLibrary) {
    for (const char* tool :
         {"voxhive-render", "voxhive-contest", "voxhive-score", "voxhive-calls"}) {
        const std::vector<std::string> libraries = NeededLibraries(tool);
        // With an empty list the loop would check nothing and pass.
        ASSERT_FALSE(libraries.empty()) << tool;
        for (const std::string& library : libraries) {
            EXPECT_FALSE(std::regex_match(library, kWindowLibrary)) << tool << " needs " << library;
        }
    }
}

TEST(ToolLibrariesTest, TheProgramNeedsItsWindowAndSoundLibraries) {
    // The same reading finds them where they belong.
    const std::vector<std::string> libraries = NeededLibraries("voxhive");
    // Only the beginnings are compared, so version suffixes do not matter.
    for (const char* prefix : {"libQt6Widgets", "libSDL2", "libxcb"}) {
        bool found = false;
        for (const std::string& library : libraries) found = found || library.rfind(prefix, 0) == 0;
        EXPECT_TRUE(found) << "voxhive does not need " << prefix;
    }
}
