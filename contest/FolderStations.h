// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The call folder's stations: each call file whose name is a call, read, in
// the order of the names, with the voice its table gives or one drawn for it.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "contest/ContestSettings.h"
#include "contest/ContestStation.h"
#include "contest/VoiceTable.h"

struct FolderStations {
    std::vector<ContestStation> stations;
    std::map<std::string, VoiceRow> voices;  // the folder's voice table
    int skippedNames = 0;                    // files whose names are no call
};

// false with error set when the folder cannot be read.
bool ReadFolderStations(
    const ContestSettings& settings,
    const std::function<bool(const std::string& path, std::vector<std::int16_t>&)>& loader,
    FolderStations& folder, std::string& error);

// Each station placed by its call as the world's are (the country file of
// worldFolder, "" for the system's), so that it sends and scores as such.
void PlaceFolderStations(const std::string& worldFolder, std::vector<ContestStation>& stations);
