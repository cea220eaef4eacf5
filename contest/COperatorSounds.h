// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sound of each of the operator's fixed messages: his recording of it
// where the messages folder has one, else its speech, asked for ahead.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "contest/CContestSpeech.h"
#include "contest/ContestAction.h"
#include "contest/OperatorMessages.h"

class COperatorSounds {
public:
    using Loader = std::function<bool(const std::string& path, std::vector<std::int16_t>&)>;

    struct Sound {
        std::vector<std::int16_t> recorded;
        std::shared_ptr<SpeechClip> clip;  // null where a recording stands in
    };

    // Reads the recordings in folder ("" for none), then asks speech for the
    // others, said with the operator's call as spelled.
    void Prepare(const std::string& folder, const Loader& loader, CContestSpeech& speech,
                 const ContestVoice& voice, const std::string& spelledCall, std::uint32_t seed);

    // The sound of the message an action sends; null for the exchange, a
    // call, a log entry and the end.
    const Sound* SoundOf(const ContestAction& action) const;
    // Whether the operator recorded what the action sends.
    bool Recorded(const ContestAction& action) const;

private:
    std::vector<Sound> m_sounds;  // in the order of OperatorMessages()
};
