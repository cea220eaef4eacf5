// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Speech made ahead on a thread of its own: a request returns at once with a
// clip that the thread fills (11025 Hz, shaped as a call file is), in the
// order asked. espeak-ng and flite live on that thread alone.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "contest/ContestSettings.h"
#include "speech/CSpeechSynth.h"

struct SpeechClip {
    std::vector<std::int16_t> samples;
    bool ready = false;   // under the speech's lock until Wait has seen it
    bool failed = false;  // nothing could be said: samples stay empty
};

// An espeak-ng voice as the session's speech gives it to the engine.
CSpeechSynth::Voice EspeakVoice(const ContestVoice& voice);

class CContestSpeech {
public:
    CContestSpeech() = default;
    CContestSpeech(const CContestSpeech&) = delete;
    CContestSpeech& operator=(const CContestSpeech&) = delete;

    // Starts the thread and the engines on it, once for the process (espeak-ng
    // cannot be started again after it has been stopped), shared by every
    // session; 0 with error set when neither engine can start.
    int Start(std::string& error);

    // Text to be said by voice; seed fixes the engine's own jitter.
    std::shared_ptr<SpeechClip> Request(const ContestVoice& voice, const std::string& text,
                                        std::uint32_t seed);

    // Returns once the clip is made; true when it was not made yet.
    bool Wait(const std::shared_ptr<SpeechClip>& clip);

    // Clips asked for by this session.
    int Made() const { return m_nAsked; }

private:
    class CService;
    CService* m_pService = nullptr;
    int m_nAsked = 0;
};
