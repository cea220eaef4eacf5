// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/FolderStations.h"

#include <algorithm>
#include <filesystem>

#include "contest/SessionRules.h"

namespace {

// Turns the wave files of the call folder into contest stations, then places them by country.
// Reading goes in two passes: the names are gathered and sorted first, then each is resolved to a
// call, loaded and given a voice. Placing is a separate step that works on the finished list and
// fills in just the record of each station.
bool HasWaveExtension(const std::string& name) {
    if (name.size() < 5) return false;
    std::string ext = name.substr(name.size() - 4);
    for (char& c : ext)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return ext == ".WAV";
}

}  // namespace

bool ReadFolderStations(
    const ContestSettings& settings,
    const std::function<bool(const std::string& path, std::vector<std::int16_t>&)>& loader,
    FolderStations& folder, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<std::string> names;
    // The error code forms are used so that a missing or unreadable folder ends the loop and is
    // reported below instead of throwing.
    for (fs::directory_iterator it(settings.callFolder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (HasWaveExtension(name) && it->is_regular_file(ec)) names.push_back(name);
    }
    if (ec) {
        error = settings.callFolder + ": " + ec.message();
        return false;
    }
    // Directory order is unspecified; sorting gives the same list of stations for the same files.
    std::sort(names.begin(), names.end());
    folder.voices = ReadVoiceTable(settings.callFolder);
    for (const std::string& name : names) {
        ContestStation s;
        s.file = name;
        s.call = CallOfFile(name, folder.voices);
        if (s.call.empty()) {
            ++folder.skippedNames;
            continue;
        }
        // A file that fails to load or holds no samples is left out, and is not counted among the
        // skipped names.
        if (!loader(settings.callFolder + "/" + name, s.samples) || s.samples.empty()) continue;
        s.loaded = true;
        const auto row = folder.voices.find(name);
        if (row != folder.voices.end()) {
            s.voice = row->second.voice;
        } else {
            // Drawn from the seed and the file name, not from the place in the list, so adding
            // another file leaves this draw's inputs alone.
            s.voice = DrawContestVoice(settings.seed, name);
        }
        folder.stations.push_back(std::move(s));
    }
    return true;
}

void PlaceFolderStations(const std::string& worldFolder, std::vector<ContestStation>& stations) {
    std::vector<std::string> calls;
    calls.reserve(stations.size());
    for (const ContestStation& s : stations) calls.push_back(s.call);
    const std::vector<StationRecord> placed = PlaceStations(worldFolder, calls);
    // Records are matched to stations by index, so PlaceStations must return one for each call, in
    // the order given.
    for (std::size_t i = 0; i < stations.size(); ++i) stations[i].record = placed[i];
}
