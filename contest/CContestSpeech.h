// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Speech made ahead on a thread of its own: a request returns at once with a
// clip that the thread fills (11025 Hz, shaped as a call file is), in the
// order asked. espeak-ng and flite live on that thread alone.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "contest/ContestSettings.h"

struct SpeechClip {
    std::vector<std::int16_t> samples;
    bool ready = false;   // under the speech's lock until Wait has seen it
    bool failed = false;  // nothing could be said: samples stay empty
};

class CContestSpeech {
public:
    CContestSpeech() = default;
    ~CContestSpeech();
    CContestSpeech(const CContestSpeech&) = delete;
    CContestSpeech& operator=(const CContestSpeech&) = delete;

    // Starts the thread and the engines on it; 0 with error set when neither
    // engine can start.
    int Start(std::string& error);

    // Text to be said by voice; seed fixes the engine's own jitter.
    std::shared_ptr<SpeechClip> Request(const ContestVoice& voice, const std::string& text,
                                        std::uint32_t seed);

    // Returns once the clip is made; true when it was not made yet.
    bool Wait(const std::shared_ptr<SpeechClip>& clip);

    int Made() const;

private:
    struct Job {
        std::shared_ptr<SpeechClip> clip;
        ContestVoice voice;
        std::string text;
        std::uint32_t seed = 0;
    };
    void Run();

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;  // a job came, or the end
    std::condition_variable m_done;  // a clip was made, or the engines started
    std::deque<Job> m_jobs;
    bool m_bStop = false;
    int m_nStarted = 0;  // 1 running, -1 failed
    std::string m_strStartError;
    int m_nMade = 0;
    std::thread m_thread;
};
