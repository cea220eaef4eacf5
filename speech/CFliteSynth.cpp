// SPDX-License-Identifier: GPL-3.0-or-later
#include "speech/CFliteSynth.h"

#include <flite/flite.h>

#include <algorithm>
#include <cstdlib>

#include "platform/ShownText.h"

extern "C" {
// Each voice library registers its voice; flite's headers do not declare them.
cst_voice* register_cmu_us_kal(const char* voxdir);
cst_voice* register_cmu_us_kal16(const char* voxdir);
cst_voice* register_cmu_us_awb(const char* voxdir);
cst_voice* register_cmu_us_rms(const char* voxdir);
cst_voice* register_cmu_us_slt(const char* voxdir);
}

namespace {

using RegisterVoice = cst_voice* (*)(const char*);
const RegisterVoice kRegister[] = {register_cmu_us_kal, register_cmu_us_kal16, register_cmu_us_awb,
                                   register_cmu_us_rms, register_cmu_us_slt};

}  // namespace

const std::vector<std::string>& CFliteSynth::Voices() {
    // Never destroyed: the speech thread may still speak while the process
    // exits and runs its static destructors.
    static const auto* names = new std::vector<std::string>{"kal", "kal16", "awb", "rms", "slt"};
    return *names;
}

bool CFliteSynth::IsFemale(const std::string& name) { return name == "slt"; }

int CFliteSynth::Open(std::string& error) {
    if (!m_voices.empty()) return 1;
    flite_init();
    std::vector<void*> voices;
    for (RegisterVoice reg : kRegister) {
        cst_voice* voice = reg(nullptr);
        if (!voice) {
            error = "flite cannot load the voice " + Voices()[voices.size()];
            return 0;
        }
        voices.push_back(voice);
    }
    m_voices = std::move(voices);
    return 1;
}

int CFliteSynth::Speak(const std::string& text, const Voice& voice, unsigned randomSeed,
                       std::vector<short>& samples, int& sampleRate, std::string& error) {
    const std::vector<std::string>& names = Voices();
    const auto found = std::find(names.begin(), names.end(), voice.name);
    if (m_voices.empty() || found == names.end()) {
        error = "flite has no voice \"" + ShownText(voice.name, 60) + "\"";
        return 0;
    }
    auto* v = static_cast<cst_voice*>(m_voices[static_cast<std::size_t>(found - names.begin())]);
    if (voice.nSpeed <= 0 || voice.nPitch <= 0) {
        error = "flite cannot speak at that speed or pitch";
        return 0;
    }
    // Speed is a stretch of every duration; pitch a factor on the voice's own.
    feat_set_float(v->features, "duration_stretch", 100.0f / static_cast<float>(voice.nSpeed));
    feat_set_float(v->features, "f0_shift", static_cast<float>(voice.nPitch) / 100.0f);
    // The statistical voices draw their excitation noise from the C library.
    std::srand(randomSeed);
    cst_wave* wave = flite_text_to_wave(text.c_str(), v);
    if (!wave || cst_wave_num_samples(wave) <= 0) {
        if (wave) delete_wave(wave);
        error = "flite could not speak \"" + text + "\"";
        return 0;
    }
    samples.assign(wave->samples, wave->samples + cst_wave_num_samples(wave));
    sampleRate = cst_wave_sample_rate(wave);
    delete_wave(wave);
    return 1;
}
