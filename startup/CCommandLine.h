// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's command line: --calls DIR, --contest, --help, --version. It is read
// before any window exists, so that --help and --version need no display.

#include <string>
#include <vector>

class CCommandLine {
public:
    static constexpr int kExitUsage = 2;

    // Reads the arguments after the program's name. Returns false with
    // Error() set for an unknown option, a missing value or a stray argument.
    bool Parse(const std::vector<std::string>& args);

    bool Help() const { return m_bHelp; }
    bool Version() const { return m_bVersion; }
    // Whether the contest window opens at start, beside the main window.
    bool Contest() const { return m_bContest; }
    // The folder given with --calls, as given; empty when none was.
    const std::string& CallFolder() const { return m_strCallFolder; }
    const std::string& Error() const { return m_strError; }

    static std::string UsageText();
    // "NAME VERSION", the first line of every executable's --version.
    static std::string VersionLine(const char* program);
    // What every executable prints for --version: the version line, the
    // copyright and the licence, as GNU programs print them.
    static std::string VersionText(const char* program);

    // Checks a --calls folder and makes it absolute, ending with '/'. Returns
    // false with error set when it is no folder or too long for the call
    // pattern.
    static bool ResolveCallFolder(const std::string& given, std::string& folder,
                                  std::string& error);

private:
    bool m_bHelp = false;
    bool m_bVersion = false;
    bool m_bContest = false;
    std::string m_strCallFolder;
    std::string m_strError;
};
