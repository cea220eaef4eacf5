// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/ContestQrm.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <vector>

#include "bands/CQrmStation.h"
#include "contest/CContestSpeech.h"
#include "contest/VoiceTable.h"
#include "dsp/CBandRandom.h"

namespace {
// Apart from the band conditions' own streams.
constexpr std::uint64_t kQrmChoiceStream = 0x5152;

// The case of the ending doesn't matter, and at least one character must stand before it: "a.wav"
// passes, ".wav" does not.
bool IsWaveName(const std::string& name) {
    if (name.size() < 5) return false;
    std::string ext = name.substr(name.size() - 4);
    for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return ext == ".WAV";
}

}  // namespace

std::unique_ptr<CQrmStation> MakeQrmStation(const std::string& folder, std::uint32_t seed,
                                            CContestSpeech& speech, std::string& ownFile,
                                            std::string& error) {
    namespace fs = std::filesystem;
    // With the error code the listing does not throw; a folder that can't be read gives an empty
    // list and ends in the error below.
    std::error_code ec;
    std::vector<std::string> files;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (IsWaveName(name) && it->is_regular_file(ec)) files.push_back(name);
    }
    // A directory is listed in no fixed order. Sorting makes the same seed draw the same files.
    std::sort(files.begin(), files.end());
    const std::map<std::string, VoiceRow> voices = ReadVoiceTable(folder);
    files.erase(std::remove_if(files.begin(), files.end(),
                               [&](const std::string& f) { return CallOfFile(f, voices).empty(); }),
                files.end());
    // One file is for the station itself and at least one more for a caller.
    if (files.size() < 2) {
        error = "the station nearby (QRM) needs at least two call files in " + folder;
        return nullptr;
    }
    CBandRandom random(seed, kQrmChoiceStream);
    // Takes the drawn file out of the list, so the station never works its own file and no file
    // calls twice. The list must not be empty.
    auto take = [&] {
        const std::size_t k = static_cast<std::size_t>(random.Uniform() * files.size());
        const std::string name = files[k];
        files.erase(files.begin() + static_cast<long>(k));
        return name;
    };
    // Each draw moves the random sequence on, so changing the order of station, callers and jitter
    // changes what a seed gives.
    ownFile = take();
    std::vector<std::string> callers;
    while (!files.empty() && callers.size() < CQrmStation::kQsos)
        callers.push_back(CallOfFile(take(), voices));

    const auto row = voices.find(ownFile);
    const ContestVoice voice =
        row != voices.end() ? row->second.voice : DrawContestVoice(seed, ownFile);
    const std::uint32_t jitter = static_cast<std::uint32_t>(random.Next());
    // Waits until the clip is done before reading it. It holds this function's locals by reference
    // and must not be called after the return.
    auto speak = [&](const std::string& text, std::vector<std::int16_t>& samples) {
        const std::shared_ptr<SpeechClip> clip = speech.Request(voice, text, jitter);
        speech.Wait(clip);
        samples = clip->samples;
        return !clip->failed;
    };
    auto qrm = std::make_unique<CQrmStation>(CallOfFile(ownFile, voices), callers, speak);
    // ownFile is already set when this fails.
    if (!qrm->IsReady()) {
        error = "the station nearby (QRM) could not be spoken";
        return nullptr;
    }
    return qrm;
}
