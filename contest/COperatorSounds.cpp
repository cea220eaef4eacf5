// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/COperatorSounds.h"

// Gives each fixed message one entry, in table order: the recording if the loader delivers
// samples, else a speech clip requested in advance. SoundOf turns an action back into that entry
// by its position in the table, so Prepare has to run first; before it the list is empty and
// lookups give null.
void COperatorSounds::Prepare(const std::string& folder, const Loader& loader,
                              CContestSpeech& speech, const ContestVoice& voice,
                              const std::string& spelledCall, std::uint32_t seed) {
    const std::vector<OperatorMessage>& messages = OperatorMessages();
    m_sounds.assign(messages.size(), {});
    for (std::size_t i = 0; i < messages.size(); ++i) {
        Sound& sound = m_sounds[i];
        // A failed load may leave samples behind; they are cleared so that speech is requested.
        if (!folder.empty() && !loader(folder + "/" + messages[i].file, sound.recorded))
            sound.recorded.clear();
        const std::string spoken = SpokenMessage(messages[i], spelledCall);
        if (sound.recorded.empty() && !spoken.empty())
            sound.clip = speech.Request(voice, spoken, seed);
    }
}

const COperatorSounds::Sound* COperatorSounds::SoundOf(const ContestAction& action) const {
    const OperatorMessage* message = MessageOfAction(action);
    if (!message) return nullptr;
    const auto i = static_cast<std::size_t>(message - OperatorMessages().data());
    return i < m_sounds.size() ? &m_sounds[i] : nullptr;
}

bool COperatorSounds::Recorded(const ContestAction& action) const {
    const Sound* sound = SoundOf(action);
    return sound && !sound->recorded.empty();
}
