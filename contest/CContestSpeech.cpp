// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/CContestSpeech.h"

#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "speech/CCallAudioShaper.h"
#include "speech/CFliteSynth.h"
#include "speech/CSpeechSynth.h"

namespace {
// Speaks requested texts on detached threads and hands the sound back in shared clips. Request
// queues a job, Run speaks it with one of two engines, Shape turns that speech into the clip's
// samples, and Wait blocks until the clip is marked ready. One process-wide service holds both
// queues, the start state and the mutex that guards them; a CContestSpeech keeps just a pointer to
// it and a count. Start has to come first, since a request made before it comes back already
// failed.
constexpr int kEspeakNormalRate = 175;
constexpr int kEspeakNormalPitch = 50;
}  // namespace

// The name splits at its first '+': "en-us+f3" gives accent "en-us" and variant "f3". Without a
// '+' the whole name is the accent and the variant keeps its default.
CSpeechSynth::Voice EspeakVoice(const ContestVoice& v) {
    CSpeechSynth::Voice voice;
    const std::size_t plus = v.name.find('+');
    voice.accent = v.name.substr(0, plus);
    if (plus != std::string::npos) voice.variant = v.name.substr(plus + 1);
    // Speed and pitch are percentages of the normal values: speed 120 gives 120 * 175 / 100 = 210.
    // Dividing by 100.0 keeps the fraction, so speed 90 gives 157.5, rounded to 158.
    voice.nRate = static_cast<int>(std::lround(v.speed * kEspeakNormalRate / 100.0));
    voice.nPitch = static_cast<int>(std::lround(v.pitch * kEspeakNormalPitch / 100.0));
    return voice;
}

// The one speech thread of the process, never stopped: it ends with the
// process.
class CContestSpeech::CService {
public:
    static CService& Instance() {
        // Held by pointer and never deleted: a static object would be destroyed at exit, taking
        // the mutex and queues from under the detached threads.
        static CService* service = new CService;
        return *service;
    }

    int Start(std::string& error) {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_nStarted == 0 && !m_thread.joinable()) {
            m_thread = std::thread([this] { Run(); });
            m_thread.detach();
        }
        // Waiting releases the mutex, which Run needs to publish the outcome. Once that is 1 or
        // -1, later calls pass straight through.
        m_done.wait(lock, [this] { return m_nStarted != 0; });
        if (m_nStarted < 0) {
            error = m_strStartError;
            return 0;
        }
        return 1;
    }

    std::shared_ptr<SpeechClip> Request(const ContestVoice& voice, const std::string& text,
                                        std::uint32_t seed) {
        auto clip = std::make_shared<SpeechClip>();
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Without running engines no thread would ever take the job, so the clip is finished
            // here as failed and a Wait on it returns at once.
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

    bool Wait(const std::shared_ptr<SpeechClip>& clip) {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (clip->ready) return false;
        // m_done also signals the engines' start and other clips, so the predicate checks this
        // clip again after each wake-up.
        m_done.wait(lock, [&] { return clip->ready; });
        return true;
    }

private:
    struct Job {
        std::shared_ptr<SpeechClip> clip;
        ContestVoice voice;
        std::string text;
        std::uint32_t seed = 0;
    };
    // Spoken, still to be shaped.
    struct Said {
        std::shared_ptr<SpeechClip> clip;
        std::vector<short> speech;
        int rate = 0;
        bool ok = false;
    };
    void Run();
    void Shape();

    std::mutex m_mutex;
    std::condition_variable m_wake;    // a job came
    std::condition_variable m_spoken;  // speech came to be shaped
    std::deque<Said> m_said;
    std::condition_variable m_done;  // a clip was made, or the engines started
    std::deque<Job> m_jobs;
    int m_nStarted = 0;  // 1 running, -1 failed
    std::string m_strStartError;
    std::thread m_thread;
};

int CContestSpeech::Start(std::string& error) {
    m_pService = &CService::Instance();
    return m_pService->Start(error);
}

std::shared_ptr<SpeechClip> CContestSpeech::Request(const ContestVoice& voice,
                                                    const std::string& text, std::uint32_t seed) {
    ++m_nAsked;
    if (!m_pService) {
        auto clip = std::make_shared<SpeechClip>();
        clip->ready = true;
        clip->failed = true;
        return clip;
    }
    return m_pService->Request(voice, text, seed);
}

bool CContestSpeech::Wait(const std::shared_ptr<SpeechClip>& clip) {
    return m_pService ? m_pService->Wait(clip) : false;
}

void CContestSpeech::CService::Run() {
    // Made here and kept: the engines stay open for the process's life, and
    // nothing stops them at its exit while this thread may still use them.
    CSpeechSynth& espeak = *new CSpeechSynth;
    CFliteSynth& flite = *new CFliteSynth;
    std::string espeakError;
    std::string fliteError;
    const bool haveEspeak = espeak.Open(espeakError) != 0;
    const bool haveFlite = flite.Open(fliteError) != 0;
    // Shape only waits on its queue until the first speech arrives, so it can run before the start
    // is announced.
    if (haveEspeak || haveFlite) std::thread([this] { Shape(); }).detach();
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
            m_wake.wait(lock, [this] { return !m_jobs.empty(); });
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
                // The second try uses a default ContestVoice, so it drops the job's speed and
                // pitch along with its name.
                ContestVoice plain;
                ok = espeak.Speak(job.text, EspeakVoice(plain), job.seed, speech, error) != 0;
            }
            rate = espeak.SampleRate();
        }
        // Last resort when espeak-ng is missing or failed twice. Here the job's speed and pitch
        // are kept; a flite job has already had its try above.
        if (!ok && haveFlite && job.voice.engine != "flite") {
            CFliteSynth::Voice v{"kal", job.voice.speed, job.voice.pitch};
            ok = flite.Speak(job.text, v, job.seed, speech, rate, error) != 0;
        }
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Failed speech is passed on too: only Shape marks queued clips ready, so dropping it
            // here would leave a Wait on that clip blocked for good.
            m_said.push_back(Said{std::move(job.clip), std::move(speech), rate, ok});
        }
        m_spoken.notify_one();
    }
}

void CContestSpeech::CService::Shape() {
    // Converting and trimming takes as long as speaking: it runs beside it.
    CCallAudioShaper* shaper = new CCallAudioShaper;
    for (;;) {
        Said said;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_spoken.wait(lock, [this] { return !m_said.empty(); });
            said = std::move(m_said.front());
            m_said.pop_front();
        }
        std::vector<std::int16_t> shaped;
        std::string error;
        // Failed speech skips the shaper through the short circuit, and its clip ends up with no
        // samples.
        const bool ok = said.ok && shaper->Shape(said.speech.data(), said.speech.size(), said.rate,
                                                 shaped, error) != 0;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            said.clip->samples = std::move(shaped);
            said.clip->failed = !ok;
            // Set under the same lock as the samples, and the clip is not touched afterwards, so
            // whoever has seen ready through Wait can read it without the lock.
            said.clip->ready = true;
        }
        m_done.notify_all();
    }
}
