// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/CContestSpeech.h"

#include <cmath>

#include "speech/CCallAudioShaper.h"
#include "speech/CFliteSynth.h"
#include "speech/CSpeechSynth.h"

namespace {
constexpr int kEspeakNormalRate = 175;
constexpr int kEspeakNormalPitch = 50;

CSpeechSynth::Voice EspeakVoice(const ContestVoice& v) {
    CSpeechSynth::Voice voice;
    const std::size_t plus = v.name.find('+');
    voice.accent = v.name.substr(0, plus);
    if (plus != std::string::npos) voice.variant = v.name.substr(plus + 1);
    voice.nRate = static_cast<int>(std::lround(v.speed * kEspeakNormalRate / 100.0));
    voice.nPitch = static_cast<int>(std::lround(v.pitch * kEspeakNormalPitch / 100.0));
    return voice;
}
}  // namespace

CContestSpeech::~CContestSpeech() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bStop = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable()) m_thread.join();
}

int CContestSpeech::Start(std::string& error) {
    if (m_thread.joinable()) return m_nStarted == 1;
    m_thread = std::thread([this] { Run(); });
    std::unique_lock<std::mutex> lock(m_mutex);
    m_done.wait(lock, [this] { return m_nStarted != 0; });
    if (m_nStarted < 0) {
        error = m_strStartError;
        return 0;
    }
    return 1;
}

std::shared_ptr<SpeechClip> CContestSpeech::Request(const ContestVoice& voice,
                                                    const std::string& text, std::uint32_t seed) {
    auto clip = std::make_shared<SpeechClip>();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_nStarted != 1) {
            clip->ready = true;
            clip->failed = true;
            return clip;
        }
        m_jobs.push_back(Job{clip, voice, text, seed});
    }
    m_wake.notify_one();
    return clip;
}

bool CContestSpeech::Wait(const std::shared_ptr<SpeechClip>& clip) {
    std::unique_lock<std::mutex> lock(m_mutex);
    if (clip->ready) return false;
    m_done.wait(lock, [&] { return clip->ready; });
    return true;
}

int CContestSpeech::Made() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_nMade;
}

void CContestSpeech::Run() {
    CSpeechSynth espeak;
    CFliteSynth flite;
    std::string espeakError;
    std::string fliteError;
    const bool haveEspeak = espeak.Open(espeakError) != 0;
    const bool haveFlite = flite.Open(fliteError) != 0;
    CCallAudioShaper shaper;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_nStarted = haveEspeak || haveFlite ? 1 : -1;
        if (m_nStarted < 0) m_strStartError = espeakError + "; " + fliteError;
    }
    m_done.notify_all();
    if (m_nStarted < 0) return;

    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_bStop || !m_jobs.empty(); });
            if (m_bStop) break;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        std::vector<short> speech;
        int rate = 0;
        std::string error;
        bool ok = false;
        // A voice an engine lacks falls back to the other engine's plain voice.
        if (job.voice.engine == "flite" && haveFlite) {
            CFliteSynth::Voice v{job.voice.name, job.voice.speed, job.voice.pitch};
            ok = flite.Speak(job.text, v, job.seed, speech, rate, error) != 0;
        } else if (haveEspeak) {
            ok = espeak.Speak(job.text, EspeakVoice(job.voice), job.seed, speech, error) != 0;
            if (!ok) {
                ContestVoice plain;
                ok = espeak.Speak(job.text, EspeakVoice(plain), job.seed, speech, error) != 0;
            }
            rate = espeak.SampleRate();
        }
        if (!ok && haveFlite && job.voice.engine != "flite") {
            CFliteSynth::Voice v{"kal", job.voice.speed, job.voice.pitch};
            ok = flite.Speak(job.text, v, job.seed, speech, rate, error) != 0;
        }
        std::vector<std::int16_t> shaped;
        if (ok) ok = shaper.Shape(speech.data(), speech.size(), rate, shaped, error) != 0;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            job.clip->samples = std::move(shaped);
            job.clip->failed = !ok;
            job.clip->ready = true;
            ++m_nMade;
        }
        m_done.notify_all();
    }
}
