// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The folder a file dialog of a feature last used, kept by the dialog's name
// in $XDG_CONFIG_HOME/voxhive/folders.conf (a line "NAME FOLDER" each), so
// the dialog starts there the next time; else in the home folder.

#include <string>

std::string LastFolderPath();
// The folder to start in: the one kept for name when it still exists, else
// the home folder. path is the file to read (LastFolderPath() by default).
std::string StartFolder(const std::string& name, const std::string& path = LastFolderPath());
// Keeps folder for name; 0 with the reason when the file cannot be written.
int KeepFolder(const std::string& name, const std::string& folder, std::string& error,
               const std::string& path = LastFolderPath());
