// SPDX-License-Identifier: GPL-3.0-or-later
// The recorder's sound through SDL audio: the sound server's default input
// for capture and its default output for playback. SDL converts between the
// device's format and the hardware's.

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "platform/Mci.h"
#include "platform/SdlAudio.h"

namespace {

class CSdlMciBackend : public CMciBackend {
public:
    ~CSdlMciBackend() override { Stop(); }

    MCIERROR StartCapture(const WAVEFORMATEX& format, CMciStream* stream) override {
        return Start(format, stream, 1);
    }

    MCIERROR StartPlayback(const WAVEFORMATEX& format, CMciStream* stream) override {
        return Start(format, stream, 0);
    }

    void Stop() override {
        JoinFinisher();
        if (m_device != 0 && m_bCapture) Drain(std::chrono::steady_clock::now());
        Close();
    }

    void FinishCapture(std::function<void()> done) override {
        JoinFinisher();
        if (m_device == 0 || !m_bCapture) {
            Stop();
            done();
            return;
        }
        // The waiting and the closing (which joins SDL's audio thread) are
        // done here, away from the caller.
        const auto stopped = std::chrono::steady_clock::now();
        m_finisher = std::thread([this, stopped, done = std::move(done)] {
            Drain(stopped);
            Close();
            done();
        });
    }

private:
    MCIERROR Start(const WAVEFORMATEX& format, CMciStream* stream, int capture) {
        Stop();
        const MCIERROR unsuitable =
            capture ? MCIERR_WAVE_INPUTSUNSUITABLE : MCIERR_WAVE_OUTPUTSUNSUITABLE;
        std::string errorText;
        if (!SdlAudioAcquire("", errorText)) return unsuitable;
        m_bAcquired = true;
        SDL_AudioSpec want{};
        want.freq = static_cast<int>(format.nSamplesPerSec);
        want.format = AUDIO_S16SYS;
        want.channels = static_cast<Uint8>(format.nChannels);
        // SDL 2.26's PulseAudio driver asks the server for fragments of this
        // many samples: small ones hand the first captured sound over soon
        // after the press, and the last one soon after the release.
        want.samples = capture ? 128 : 512;
        want.callback = capture ? &CSdlMciBackend::CaptureCallback : &CSdlMciBackend::PlayCallback;
        want.userdata = this;
        m_pStream = stream;
        SDL_AudioSpec have{};
        m_device = SDL_OpenAudioDevice(nullptr, capture, &want, &have, 0);
        if (m_device == 0) {
            SdlAudioRelease();
            m_bAcquired = false;
            return unsuitable;
        }
        m_bCapture = capture != 0;
        m_nRate = have.freq;
        m_nChannels = have.channels;
        m_nCaptured = 0;
        SDL_PauseAudioDevice(m_device, 0);
        m_started = std::chrono::steady_clock::now();
        return 0;
    }

    // The sound server hands captured sound over late, by its latency (up to
    // seconds when its source has been idle); what was heard before the stop
    // still belongs to the recording, so wait for it, within bounds.
    void Drain(std::chrono::steady_clock::time_point stopped) {
        using namespace std::chrono;
        const auto wanted =
            static_cast<long long>(duration_cast<milliseconds>(stopped - m_started).count() *
                                   m_nRate / 1000 * m_nChannels);
        while (m_nCaptured.load(std::memory_order_acquire) < wanted &&
               steady_clock::now() - stopped < kMaxDrain) {
            std::this_thread::sleep_for(milliseconds(2));
        }
    }

    void Close() {
        // Closing waits for a running callback to return; the callback takes
        // only the stream's own short lock.
        if (m_device != 0) {
            SDL_CloseAudioDevice(m_device);
            m_device = 0;
        }
        if (m_bAcquired) {
            SdlAudioRelease();
            m_bAcquired = false;
        }
    }

    void JoinFinisher() {
        if (m_finisher.joinable()) m_finisher.join();
    }

    static void CaptureCallback(void* userdata, Uint8* data, int len) {
        auto* self = static_cast<CSdlMciBackend*>(userdata);
        self->m_pStream->Captured(reinterpret_cast<const std::int16_t*>(data),
                                  static_cast<size_t>(len) / 2);
        self->m_nCaptured.fetch_add(len / 2, std::memory_order_release);
    }

    static void PlayCallback(void* userdata, Uint8* data, int len) {
        static_cast<CSdlMciBackend*>(userdata)->m_pStream->Render(
            reinterpret_cast<std::int16_t*>(data), static_cast<size_t>(len) / 2);
    }

    static constexpr std::chrono::milliseconds kMaxDrain{3000};

    SDL_AudioDeviceID m_device = 0;
    bool m_bAcquired = false;
    CMciStream* m_pStream = nullptr;
    bool m_bCapture = false;
    int m_nRate = 0;
    int m_nChannels = 1;
    std::chrono::steady_clock::time_point m_started;
    std::atomic<long long> m_nCaptured{0};  // samples handed to the stream
    std::thread m_finisher;                 // finishes a capture; joined before any other step
};

}  // namespace

std::unique_ptr<CMciBackend> MakeSdlMciBackend() { return std::make_unique<CSdlMciBackend>(); }
