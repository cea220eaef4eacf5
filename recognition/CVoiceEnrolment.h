// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Training the recogniser to the operator's voice: he reads a list of
// answers (calls and numbers, in the phonetic alphabet), one recording each,
// and the acoustic model is adapted to them and kept in his data folder, from
// where the decoder opens it from then on.

#include <cstdint>
#include <string>
#include <vector>

#include "recognition/CModelAdapter.h"

struct EnrolmentPrompt {
    std::string call;    // "K1ABC"
    std::string serial;  // "012"
    std::string text;    // "kilo one alpha bravo charlie five nine zero one two"
};

class CVoiceEnrolment {
public:
    static constexpr int kPrompts = 30;

    // The prompts are drawn from the seed: the same seed, the same list.
    explicit CVoiceEnrolment(unsigned seed, AdapterSettings settings = {});

    const std::vector<EnrolmentPrompt>& Prompts() const { return m_prompts; }
    // The recording of prompt i (16 kHz), replacing one made before.
    void Record(std::size_t i, std::vector<std::int16_t> samples);
    bool IsComplete() const;
    // The first prompt not yet recorded; Prompts().size() if all are.
    std::size_t NextPrompt() const;

    // Adapts the model to the recordings and keeps it at target (by default
    // the user's). 1 on success; 0 with error set, the model kept before untouched.
    int Adapt(std::string& error, const std::string& target = AdaptedModelPath()) const;

    // $XDG_DATA_HOME/voxhive/voice/model (or under ~/.local/share).
    static std::string AdaptedModelPath();

private:
    std::vector<EnrolmentPrompt> m_prompts;
    std::vector<std::vector<std::int16_t>> m_recordings;
    CModelAdapter m_adapter;
};
