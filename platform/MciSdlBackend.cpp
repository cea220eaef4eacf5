// The recorder's sound through SDL audio: the sound server's default input
// for capture and its default output for playback. SDL converts between the
// device's format and the hardware's.

#include <SDL.h>

#include <atomic>
#include <chrono>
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
        if (m_device != 0 && m_bCapture) Drain();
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
        want.samples = 512;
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
    // seconds on some servers); what was heard before the stop still belongs
    // to the recording, so wait for it, within bounds.
    void Drain() {
        using namespace std::chrono;
        const auto stopped = steady_clock::now();
        const auto wanted =
            static_cast<long long>(duration_cast<milliseconds>(stopped - m_started).count() *
                                   m_nRate / 1000 * m_nChannels);
        while (m_nCaptured.load(std::memory_order_acquire) < wanted &&
               steady_clock::now() - stopped < kMaxDrain) {
            std::this_thread::sleep_for(milliseconds(5));
        }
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

    static constexpr std::chrono::milliseconds kMaxDrain{2000};

    SDL_AudioDeviceID m_device = 0;
    bool m_bAcquired = false;
    CMciStream* m_pStream = nullptr;
    bool m_bCapture = false;
    int m_nRate = 0;
    int m_nChannels = 1;
    std::chrono::steady_clock::time_point m_started;
    std::atomic<long long> m_nCaptured{0};  // samples handed to the stream
};

}  // namespace

std::unique_ptr<CMciBackend> MakeSdlMciBackend() { return std::make_unique<CSdlMciBackend>(); }
