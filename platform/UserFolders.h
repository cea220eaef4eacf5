// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the program keeps the user's own files: settings in
// $XDG_CONFIG_HOME/voxhive, data in $XDG_DATA_HOME/voxhive. A variable unset,
// empty or not absolute gives the usual folder under $HOME (~/.config,
// ~/.local/share).

#include <string>

// $XDG_CONFIG_HOME/voxhive/NAME.
std::string UserConfigPath(const std::string& name);
// $XDG_DATA_HOME/voxhive/NAME.
std::string UserDataPath(const std::string& name);
