// SPDX-License-Identifier: GPL-3.0-or-later
#include <SDL.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "platform/SdlAudio.h"
#include "platform/WaveOut.h"

namespace {

using Clock = std::chrono::steady_clock;

// The device's own buffer, in samples: what the sound server keeps queued
// ahead of the ear beyond the block ring. SDL 2.26's PulseAudio driver takes
// the stream's target length (tlength) and fragment size from the requested
// samples, so this is also the server's latency for our stream. 64 samples
// (one block, 5.8 ms) broke the tone on a loaded machine; this rides out the
// scheduling delays measured there and adds 93 ms to the 0.74 s of the ring.
constexpr int kLiveDeviceSamples = 1024;
// A device no stream has used for this long is closed.
constexpr auto kIdleClose = std::chrono::seconds(5);
// How often open devices are checked for a lost connection.
constexpr auto kPollInterval = std::chrono::milliseconds(50);

// One SDL output device. It outlives the streams it plays for: closing a
// stream only detaches it, and the device is closed later on the pool's own
// thread, because SDL_CloseAudioDevice joins SDL's audio thread, which may
// wait for the sound server for a second or more.
struct CSdlOutput {
    SDL_AudioDeviceID id = 0;
    std::string driver;  // as asked for ("" for SDL's choice): what a reuse must match
    std::string name;    // the driver SDL runs it on
    int rate = 0;
    int samples = 0;
    // Read by SDL's audio thread under SDL's device lock, and by the pool's
    // thread under mutex; written only holding both.
    CWaveOutStream* stream = nullptr;
    std::mutex mutex;
    bool lost = false;
    Clock::time_point idleSince;

    // Gap accounting on the audio thread: the listener cannot have heard
    // more than was handed over, so a clock that has run past the samples
    // delivered since it was set shows a gap in the sound.
    bool clockSet = false;
    Clock::time_point anchor;
    double delivered = 0;  // samples since anchor
    // A new device's first request fills the server's buffer before the
    // server plays anything, and the second may come a second or two later
    // (a sink that was asleep): the clock starts with the second request.
    bool serverStarted = false;

    void Play(std::int16_t* out, size_t count) {
        const bool firstRequest = !serverStarted;
        serverStarted = true;
        if (!stream) {
            std::memset(out, 0, count * sizeof(std::int16_t));
            clockSet = false;
            return;
        }
        stream->Render(out, count);
        if (firstRequest || stream->IsPaused()) {
            clockSet = false;
            return;
        }
        const Clock::time_point now = Clock::now();
        if (!clockSet) {
            clockSet = true;
            anchor = now;
            delivered = 0;
        } else {
            const double played = std::chrono::duration<double>(now - anchor).count() * rate;
            // One device buffer of slack: the request may come that much late
            // while the server still plays what it holds.
            const double excess = played - delivered - samples;
            if (excess > 0) {
                stream->AddLateBlocks(static_cast<int>(excess / 64) + 1);
                anchor = now - std::chrono::duration_cast<Clock::duration>(
                                   std::chrono::duration<double>(delivered / rate));
            }
        }
        delivered += static_cast<double>(count);
    }
};

void SDLCALL OutputCallback(void* userdata, Uint8* data, int len) {
    static_cast<CSdlOutput*>(userdata)->Play(reinterpret_cast<std::int16_t*>(data),
                                             static_cast<size_t>(len) / 2);
}

// Open devices, at most one idle for reuse, and the thread that watches and
// closes them.
class COutputPool {
public:
    ~COutputPool() {
        {
            std::lock_guard lock(m_mutex);
            m_bQuit = true;
        }
        m_wake.notify_all();
        if (m_thread.joinable()) m_thread.join();
        // What was left (the program is ending): closed here, in order.
        for (CSdlOutput* out : m_closing) Destroy(out);
        if (m_pIdle) Destroy(m_pIdle);
    }

    // An idle device of the same kind, or null. The caller owns it.
    CSdlOutput* TakeIdle(const std::string& driver, int rate, int samples) {
        std::lock_guard lock(m_mutex);
        CSdlOutput* out = m_pIdle;
        if (!out) return nullptr;
        m_pIdle = nullptr;
        if (out->driver == driver && out->rate == rate && out->samples == samples &&
            SDL_GetAudioDeviceStatus(out->id) == SDL_AUDIO_PLAYING) {
            return out;
        }
        CloseLater(out);
        return nullptr;
    }

    void Watch(CSdlOutput* out) {
        std::lock_guard lock(m_mutex);
        m_active.push_back(out);
        StartThread();
    }

    // Keeps the device for the next open; an older idle one is closed.
    void Park(CSdlOutput* out) {
        std::lock_guard lock(m_mutex);
        Forget(out);
        if (m_pIdle) CloseLater(m_pIdle);
        out->idleSince = Clock::now();
        m_pIdle = out;
        StartThread();
        m_wake.notify_all();
    }

    // Closes every idle device and waits until all are closed: for a switch
    // of driver, which SDL allows only while no device is open.
    void CloseIdleNow() {
        std::unique_lock lock(m_mutex);
        if (m_pIdle) CloseLater(m_pIdle);
        m_pIdle = nullptr;
        m_wake.notify_all();
        m_done.wait(lock, [this] { return m_closing.empty() && !m_bClosing; });
    }

    static void Destroy(CSdlOutput* out) {
        SDL_CloseAudioDevice(out->id);
        SdlAudioRelease();
        delete out;
    }

private:
    void Forget(CSdlOutput* out) {
        for (auto it = m_active.begin(); it != m_active.end(); ++it) {
            if (*it == out) {
                m_active.erase(it);
                break;
            }
        }
    }

    void CloseLater(CSdlOutput* out) {
        m_closing.push_back(out);
        StartThread();
        m_wake.notify_all();
    }

    void StartThread() {
        if (!m_thread.joinable()) m_thread = std::thread([this] { Run(); });
    }

    void Run() {
        std::unique_lock lock(m_mutex);
        while (!m_bQuit) {
            if (!m_closing.empty()) {
                CSdlOutput* out = m_closing.front();
                m_closing.pop_front();
                m_bClosing = true;
                lock.unlock();
                Destroy(out);
                lock.lock();
                m_bClosing = false;
                m_done.notify_all();
                continue;
            }
            if (m_pIdle && Clock::now() - m_pIdle->idleSince >= kIdleClose) {
                CloseLater(m_pIdle);
                m_pIdle = nullptr;
                continue;
            }
            for (CSdlOutput* out : m_active) CheckLost(out);
            m_wake.wait_for(lock, kPollInterval);
        }
    }

    // SDL marks a device it lost as stopped; its stream hears of it once.
    static void CheckLost(CSdlOutput* out) {
        if (SDL_GetAudioDeviceStatus(out->id) != SDL_AUDIO_STOPPED) return;
        std::lock_guard streamLock(out->mutex);
        if (out->lost || !out->stream) return;
        out->lost = true;
        out->stream->DeviceLost("the " + out->name +
                                " output stopped (the sound server went away or the device was "
                                "unplugged).");
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    std::thread m_thread;
    std::deque<CSdlOutput*> m_closing;
    std::deque<CSdlOutput*> m_active;
    CSdlOutput* m_pIdle = nullptr;
    bool m_bClosing = false;
    bool m_bQuit = false;
};

COutputPool& Pool() {
    static COutputPool pool;
    return pool;
}

bool IsListedDriver(const char* name) {
    // The file writer and the silent clock are never a listener's sound card.
    return std::strcmp(name, "dummy") != 0 && std::strcmp(name, "disk") != 0;
}

// The SDL callback thread is the audio service thread: it copies queued blocks
// and reports them played. It waits for nothing the program holds.
class CSdlWaveOutBackend : public CWaveOutBackend {
public:
    CSdlWaveOutBackend(std::string driver, int samples)
        : m_driver(std::move(driver)), m_nSamples(samples > 0 ? samples : kLiveDeviceSamples) {}
    ~CSdlWaveOutBackend() override { Close(); }

    MMRESULT Open(const WAVEFORMATEX& format, CWaveOutStream* stream,
                  std::string& errorText) override {
        const int rate = static_cast<int>(format.nSamplesPerSec);
        CSdlOutput* out = Pool().TakeIdle(m_driver, rate, m_nSamples);
        if (!out) {
            MMRESULT result = OpenDevice(rate, out, errorText);
            if (result != MMSYSERR_NOERROR) return result;
        }
        SDL_LockAudioDevice(out->id);
        {
            std::lock_guard lock(out->mutex);
            out->stream = stream;
            out->clockSet = false;
        }
        SDL_UnlockAudioDevice(out->id);
        m_pOutput = out;
        Pool().Watch(out);
        return MMSYSERR_NOERROR;
    }

    void Close() override {
        CSdlOutput* out = m_pOutput;
        if (!out) return;
        m_pOutput = nullptr;
        // After this no thread of the audio service touches the stream: the
        // callback runs under SDL's lock, the watcher under the output's own.
        SDL_LockAudioDevice(out->id);
        {
            std::lock_guard lock(out->mutex);
            out->stream = nullptr;
        }
        SDL_UnlockAudioDevice(out->id);
        Pool().Park(out);
    }

    void Lock() override {
        if (m_pOutput) SDL_LockAudioDevice(m_pOutput->id);
    }
    void Unlock() override {
        if (m_pOutput) SDL_UnlockAudioDevice(m_pOutput->id);
    }
    bool ClockHasItsOwnThread() const override { return true; }

private:
    MMRESULT OpenDevice(int rate, CSdlOutput*& out, std::string& errorText) {
        const char* env = std::getenv("SDL_AUDIODRIVER");
        if (!m_driver.empty() || (env && *env)) {
            std::string error;
            MMRESULT result = OpenWith(m_driver, rate, out, error);
            if (result != MMSYSERR_NOERROR) {
                const std::string name = m_driver.empty() ? env : m_driver;
                errorText = name + ": " + error;
            }
            return result;
        }
        // SDL alone stops at the first driver that starts and reports only
        // its failure: try each sound system in SDL's order, and name them
        // all with what the first one (the usual one) answered.
        if (OpenWith("", rate, out, errorText, true) == MMSYSERR_NOERROR) return MMSYSERR_NOERROR;
        std::string tried;
        std::string firstError;
        MMRESULT result = MMSYSERR_NODRIVER;
        for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
            const char* name = SDL_GetAudioDriver(i);
            if (!name || !IsListedDriver(name)) continue;
            std::string error;
            result = OpenWith(name, rate, out, error);
            if (result == MMSYSERR_NOERROR) return result;
            if (tried.empty()) {
                firstError = std::string(name) + " said: " + error;
            } else {
                tried += ", ";
            }
            tried += name;
        }
        errorText =
            tried.empty() ? "No sound system is available." : "Tried " + tried + "; " + firstError;
        return result == MMSYSERR_NOERROR ? MMSYSERR_NODRIVER : result;
    }

    // Opens a device on driver (""; the one in use, or SDL's choice). With
    // onlyIfRunning, succeeds only when SDL's audio is already up.
    MMRESULT OpenWith(const std::string& driver, int rate, CSdlOutput*& out, std::string& error,
                      bool onlyIfRunning = false) {
        const char* current = SDL_GetCurrentAudioDriver();
        if (onlyIfRunning && !current) return MMSYSERR_NODRIVER;
        if (!driver.empty() && current && driver != current) Pool().CloseIdleNow();
        if (!SdlAudioAcquire(driver, error)) return MMSYSERR_NODRIVER;
        auto* output = new CSdlOutput;
        const char* running = SDL_GetCurrentAudioDriver();
        output->driver = m_driver;
        output->name = running ? running : driver;
        output->rate = rate;
        output->samples = m_nSamples;
        SDL_AudioSpec want{};
        want.freq = rate;
        want.format = AUDIO_S16LSB;
        want.channels = 1;
        want.samples = static_cast<Uint16>(m_nSamples);
        want.callback = &OutputCallback;
        want.userdata = output;
        SDL_AudioSpec have{};
        output->id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (output->id == 0) {
            error = SDL_GetError();
            if (error.empty()) error = "The sound device could not be opened.";
            delete output;
            SdlAudioRelease();
            return MMSYSERR_ALLOCATED;
        }
        SDL_PauseAudioDevice(output->id, 0);
        out = output;
        return MMSYSERR_NOERROR;
    }

    std::string m_driver;
    int m_nSamples;
    CSdlOutput* m_pOutput = nullptr;
};

}  // namespace

std::unique_ptr<CWaveOutBackend> MakeSdlWaveOutBackend(const std::string& driver,
                                                       int deviceSamples) {
    return std::make_unique<CSdlWaveOutBackend>(driver, deviceSamples);
}

void CloseIdleSdlWaveOut() { Pool().CloseIdleNow(); }

void UseSdlWaveOut() {
    SetDefaultWaveOutBackendFactory([](UINT deviceId) -> std::unique_ptr<CWaveOutBackend> {
        if (deviceId == 0) return MakeSdlWaveOutBackend();
        if (deviceId == kShortWaveOutDevice) return MakeSdlWaveOutBackend("", kShortDeviceSamples);
        return nullptr;
    });
}
