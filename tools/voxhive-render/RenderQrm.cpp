// SPDX-License-Identifier: GPL-3.0-or-later
#include "RenderQrm.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "bands/CQrmStation.h"
#include "dsp/CBandRandom.h"
#include "library/CallList.h"
#include "platform/DirList.h"
#include "takes/CCallSign.h"
#include "speech/CCallAudioShaper.h"
#include "speech/CSpeechSynth.h"

namespace {
// Apart from the band conditions' own streams.
constexpr std::uint64_t kRenderQrmStream = 0x5152;

// The calls in a text spelled as on the air; the other words as they are.
std::string Spelled(const std::string& text) {
    std::istringstream words(text);
    std::string word, out;
    while (words >> word) {
        std::string bare = word;
        const bool comma = !bare.empty() && bare.back() == ',';
        if (comma) bare.pop_back();
        const bool letters = std::any_of(bare.begin(), bare.end(), ::isalpha);
        const bool digits = std::any_of(bare.begin(), bare.end(), ::isdigit);
        CCallSign call;
        std::string ignored;
        if (letters && digits && CCallSign::Parse(bare, call, ignored)) bare = call.Spoken();
        if (!out.empty()) out += ' ';
        out += bare + (comma ? "," : "");
    }
    return out;
}
}  // namespace

std::unique_ptr<CQrmStation> MakeRenderQrm(const std::string& folder, std::uint32_t seed,
                                           std::string& error) {
    std::string pattern;
    if (folder.empty()) {
        char built[260] = {};
        if (!BuildCallPattern(built)) {
            error = "the program's call folder is not known";
            return nullptr;
        }
        pattern = built;
    } else {
        pattern = folder + (folder.back() == '/' ? "" : "/") + "*.wav";
    }
    std::vector<std::string> calls;
    for (const std::string& name : ListMatchingFiles(pattern, kMaxCallName)) {
        const size_t dot = name.rfind('.');
        CCallSign call;
        std::string ignored;
        if (CCallSign::Parse(name.substr(0, dot), call, ignored)) calls.push_back(call.Call());
    }
    std::sort(calls.begin(), calls.end());
    if (calls.size() < 2) {
        error = "the station nearby (--qrm) needs at least two call files";
        return nullptr;
    }
    CBandRandom random(seed, kRenderQrmStream);
    std::vector<std::string> drawn;
    while (!calls.empty() && drawn.size() < CQrmStation::kQsos + 1) {
        const size_t k = static_cast<size_t>(random.Uniform() * calls.size());
        drawn.push_back(calls[k]);
        calls.erase(calls.begin() + static_cast<long>(k));
    }
    const std::string own = drawn.front();
    drawn.erase(drawn.begin());

    CSpeechSynth synth;
    if (!synth.Open(error)) return nullptr;
    if (synth.Accents().empty()) {
        error = "espeak-ng has no English voice";
        return nullptr;
    }
    CSpeechSynth::Voice voice;
    voice.accent = synth.Accents()[static_cast<size_t>(random.Uniform() * synth.Accents().size())];
    const std::vector<std::string>& variants = synth.MaleVariants();
    if (!variants.empty())
        voice.variant = variants[static_cast<size_t>(random.Uniform() * variants.size())];
    // A running station talks fast.
    voice.nRate = 185 + static_cast<int>(random.Uniform() * 40);
    voice.nPitch = 35 + static_cast<int>(random.Uniform() * 30);
    const unsigned jitter = static_cast<unsigned>(random.Next());
    CCallAudioShaper shaper;
    std::string failure;
    auto speak = [&](const std::string& text, std::vector<std::int16_t>& samples) {
        std::vector<short> speech;
        return synth.Speak(Spelled(text), voice, jitter, speech, failure) &&
               shaper.Shape(speech.data(), speech.size(), synth.SampleRate(), samples, failure);
    };
    auto qrm = std::make_unique<CQrmStation>(own, drawn, speak);
    if (!qrm->IsReady()) {
        error = "the station nearby could not be spoken: " + failure;
        return nullptr;
    }
    return qrm;
}
