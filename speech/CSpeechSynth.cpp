// SPDX-License-Identifier: GPL-3.0-or-later
#include "speech/CSpeechSynth.h"

#include <espeak-ng/speak_lib.h>

#include <cstdlib>
#include <cstring>
#include <set>

#include "platform/OutsideName.h"
#include "platform/ShownText.h"

namespace {

// Speaks text into memory through espeak-ng, whose state belongs to the process and not to an
// object. This flag lets one CSpeechSynth at a time hold the library: Open sets it and the
// destructor of the object that opened clears it. Open also narrows the accent and variant tables
// to what is installed. Speak then sets voice, parameters and random seed before each synthesis,
// and CollectSamples gathers the audio.
bool g_bOpen = false;
// espeak-ng is started once for the process: a second espeak_Terminate after
// a second espeak_Initialize never returns (seen with the second contest
// session of a run), so the library stays up until the process ends.
int g_nRate = 0;

// English accents shipped with espeak-ng.
const char* const kAccents[] = {"gmw/en",
                                "gmw/en-US",
                                "gmw/en-US-nyc",
                                "gmw/en-GB-x-rp",
                                "gmw/en-GB-scotland",
                                "gmw/en-GB-x-gbclan",
                                "gmw/en-GB-x-gbcwmd",
                                "gmw/en-029"};

// Variants that sound like people on the air; the novelty voices are left out.
const char* const kMaleVariants[] = {"m1",   "m2",   "m3",   "m4",     "m5",
                                     "m6",   "m7",   "m8",   "Mike",   "robert",
                                     "paul", "Gene", "adam", "edward", "david"};
const char* const kFemaleVariants[] = {"f1", "f2", "f3", "f4", "f5", "linda"};

std::set<std::string> ListedIdentifiers(const char* language) {
    espeak_VOICE wanted{};
    wanted.languages = language;
    std::set<std::string> ids;
    // No language: every voice espeak-ng has.
    const espeak_VOICE** voices = espeak_ListVoices(language ? &wanted : nullptr);
    for (int i = 0; voices && voices[i]; ++i) {
        if (voices[i]->identifier) ids.insert(voices[i]->identifier);
    }
    return ids;
}

// espeak-ng calls this with each block of audio as it is made. The events carry the pointer Speak
// passed as user data, which is the vector to append to. A call without audio marks the end, and
// returning 0 lets the synthesis go on.
int CollectSamples(short* wav, int count, espeak_EVENT* events) {
    if (wav && count > 0 && events) {
        auto* samples = static_cast<std::vector<short>*>(events->user_data);
        samples->insert(samples->end(), wav, wav + count);
    }
    return 0;
}

}  // namespace

CSpeechSynth::~CSpeechSynth() {
    // A positive rate means that this object's own Open succeeded; one that was turned away must
    // not free the library for others.
    if (m_nSampleRate > 0) g_bOpen = false;
}

int CSpeechSynth::Open(std::string& error) {
    if (m_nSampleRate > 0) return 1;
    if (g_bOpen) {
        error = "The speech synthesiser is already in use";
        return 0;
    }
    if (g_nRate <= 0)
        g_nRate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
    const int rate = g_nRate;
    if (rate <= 0) {
        g_nRate = 0;
        error = "Cannot start espeak-ng (is espeak-ng-data installed?)";
        return 0;
    }
    espeak_SetSynthCallback(CollectSamples);
    const std::set<std::string> english = ListedIdentifiers("en");
    const std::set<std::string> variants = ListedIdentifiers("variant");
    std::vector<std::string> accents, male, female;
    for (const char* a : kAccents) {
        if (english.count(a)) accents.push_back(a);
    }
    for (const char* v : kMaleVariants) {
        if (variants.count(std::string("!v/") + v)) male.push_back(v);
    }
    for (const char* v : kFemaleVariants) {
        if (variants.count(std::string("!v/") + v)) female.push_back(v);
    }
    if (accents.empty()) {
        error = "espeak-ng has no English voice installed";
        return 0;
    }
    m_installed = ListedIdentifiers(nullptr);
    m_installedVariants = variants;
    g_bOpen = true;
    m_nSampleRate = rate;
    m_accents = std::move(accents);
    m_maleVariants = std::move(male);
    m_femaleVariants = std::move(female);
    return 1;
}

int CSpeechSynth::Speak(const std::string& text, const Voice& voice, unsigned randomSeed,
                        std::vector<short>& samples, std::string& error) {
    if (m_nSampleRate <= 0) {
        error = "The speech synthesiser is not open";
        return 0;
    }
    const std::string name =
        voice.variant.empty() ? voice.accent : voice.accent + "+" + voice.variant;
    // espeak-ng takes a name it does not list as a file to read, and copies
    // it into a short buffer: only a voice of its own list reaches it.
    if (!IsVoiceNameText(name) || !m_installed.count(voice.accent) ||
        (!voice.variant.empty() && !m_installedVariants.count("!v/" + voice.variant))) {
        error = "espeak-ng has no voice \"" + ShownText(name, 60) + "\"";
        return 0;
    }
    if (espeak_SetVoiceByName(name.c_str()) != EE_OK) {
        error = "espeak-ng has no voice " + name;
        return 0;
    }
    espeak_SetParameter(espeakRATE, voice.nRate, 0);
    espeak_SetParameter(espeakPITCH, voice.nPitch, 0);
    espeak_SetParameter(espeakRANGE, voice.nRange, 0);
    // espeak-ng draws its voice jitter from the C library's generator.
    std::srand(randomSeed);
    std::vector<short> spoken;
    const espeak_ERROR result = espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0,
                                             espeakCHARS_UTF8, nullptr, &spoken);
    if (result != EE_OK) {
        error = "espeak-ng could not speak \"" + text + "\"";
        return 0;
    }
    samples = std::move(spoken);
    return 1;
}
