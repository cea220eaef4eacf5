// The recorder's sound through SDL audio: the sound server's default input
// for capture and its default output for playback. SDL converts between the
// device's format and the hardware's.

#include <SDL.h>

#include <string>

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
        const MCIERROR unsuitable = capture ? MCIERR_WAVE_INPUTSUNSUITABLE : MCIERR_WAVE_OUTPUTSUNSUITABLE;
        std::string errorText;
        if (!SdlAudioAcquire("", errorText)) return unsuitable;
        m_bAcquired = true;
        SDL_AudioSpec want{};
        want.freq = static_cast<int>(format.nSamplesPerSec);
        want.format = AUDIO_S16SYS;
        want.channels = static_cast<Uint8>(format.nChannels);
        want.samples = 512;
        want.callback = capture ? &CSdlMciBackend::CaptureCallback : &CSdlMciBackend::PlayCallback;
        want.userdata = stream;
        SDL_AudioSpec have{};
        m_device = SDL_OpenAudioDevice(nullptr, capture, &want, &have, 0);
        if (m_device == 0) {
            SdlAudioRelease();
            m_bAcquired = false;
            return unsuitable;
        }
        SDL_PauseAudioDevice(m_device, 0);
        return 0;
    }

    static void CaptureCallback(void* userdata, Uint8* data, int len) {
        static_cast<CMciStream*>(userdata)->Captured(reinterpret_cast<const std::int16_t*>(data),
                                                     static_cast<size_t>(len) / 2);
    }

    static void PlayCallback(void* userdata, Uint8* data, int len) {
        static_cast<CMciStream*>(userdata)->Render(reinterpret_cast<std::int16_t*>(data),
                                                   static_cast<size_t>(len) / 2);
    }

    SDL_AudioDeviceID m_device = 0;
    bool m_bAcquired = false;
};

}  // namespace

std::unique_ptr<CMciBackend> MakeSdlMciBackend() { return std::make_unique<CSdlMciBackend>(); }
