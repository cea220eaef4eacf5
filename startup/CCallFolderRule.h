// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the calls live. A program run from its build tree keeps them in its
// own folder. A program run from an installed tree (its folder is the bin
// folder of a prefix with the empty file share/voxhive/installed) keeps them
// in the user's data folder, $XDG_DATA_HOME/voxhive/calls, since the bin
// folder is neither the user's nor safe from the next upgrade. The tree is looked at, not a
// prefix fixed at build time, so that any prefix works.

#include <string>

class CCallFolderRule {
public:
    // The file an install puts beside its bin folder, relative to the prefix.
    static constexpr const char* kInstalledMarker = "share/voxhive/installed";

    // programFolder ends with '/'. xdgDataHome and home are the environment's
    // values (null when unset).
    CCallFolderRule(std::string programFolder, const char* xdgDataHome, const char* home);

    // The rule for the running program, from its own folder and environment.
    static CCallFolderRule ForThisProgram();

    // Whether the program's folder is the bin folder of an installed tree.
    bool IsInstalled() const { return m_bInstalled; }
    // The call folder, ending with '/'; empty when it cannot be told (an
    // installed program with neither XDG_DATA_HOME nor HOME).
    const std::string& Folder() const { return m_strFolder; }
    const std::string& ProgramFolder() const { return m_strProgramFolder; }

    // $XDG_DATA_HOME/voxhive/calls/, or ~/.local/share/voxhive/calls/ when
    // XDG_DATA_HOME is unset, empty or not absolute; empty without either.
    static std::string UserCallFolder(const char* xdgDataHome, const char* home);
    // Whether folder (ending with '/') is the bin folder of an installed tree.
    static bool IsInstalledTree(const std::string& programFolder);

private:
    std::string m_strProgramFolder;
    bool m_bInstalled = false;
    std::string m_strFolder;
};
