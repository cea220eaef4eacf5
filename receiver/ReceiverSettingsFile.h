// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The receiver's settings file, $XDG_CONFIG_HOME/voxhive/receiver.conf
// (~/.config/voxhive/receiver.conf by default).

#include <string>

#include "receiver/ReceiverSettings.h"

std::string ReceiverSettingsPath();

// 1 with the settings read, or with the defaults when there is no file yet;
// 0 when the file is damaged or unreadable: settings hold the defaults and
// error says why. The file itself is left as it is.
int LoadReceiverSettings(const std::string& path, ReceiverSettings& settings, std::string& error);

// Writes beside the file and renames it over, so a reader sees the old file
// or the new one, never a part. Makes the folder when it is missing.
int SaveReceiverSettings(const std::string& path, const ReceiverSettings& settings,
                         std::string& error);
