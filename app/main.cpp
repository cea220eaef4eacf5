// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdio>
#include <string>
#include <vector>

#include "app/CTrainerApp.h"
#include "startup/CCommandLine.h"

int main(int argc, char** argv) {
    // The command line is read before any window exists: --help and
    // --version need no display.
    CCommandLine commandLine;
    if (!commandLine.Parse(std::vector<std::string>(argv + 1, argv + argc))) {
        std::fprintf(stderr, "voxhive: %s\nTry 'voxhive --help'.\n", commandLine.Error().c_str());
        return CCommandLine::kExitUsage;
    }
    if (commandLine.Help()) {
        std::fputs(CCommandLine::UsageText().c_str(), stdout);
        return 0;
    }
    if (commandLine.Version()) {
        std::fputs(CCommandLine::VersionText("voxhive").c_str(), stdout);
        return 0;
    }
    if (!commandLine.CallFolder().empty()) {
        std::string error;
        if (!CCommandLine::ResolveCallFolder(commandLine.CallFolder(), theApp.m_strCallFolder,
                                             error)) {
            std::fprintf(stderr, "voxhive: %s\n", error.c_str());
            return CCommandLine::kExitUsage;
        }
    }
    theApp.m_bOpenContest = commandLine.Contest();
    // Qt sees the program's name only: every argument has been read above.
    int qtArgc = 1;
    return theApp.Run(qtArgc, argv);
}
