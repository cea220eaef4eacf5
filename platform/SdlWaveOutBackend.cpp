#include <SDL.h>

#include <cstdlib>
#include <string>

#include "platform/SdlAudio.h"
#include "platform/WaveOut.h"

namespace {

// The SDL callback thread is the audio service thread: it copies queued blocks
// and reports them played. It waits for nothing the program holds.
class CSdlWaveOutBackend : public CWaveOutBackend {
public:
    explicit CSdlWaveOutBackend(std::string driver) : m_driver(std::move(driver)) {}
    ~CSdlWaveOutBackend() override { Close(); }

    MMRESULT Open(const WAVEFORMATEX& format, CWaveOutStream* stream,
                  std::string& errorText) override {
        if (!SdlAudioAcquire(m_driver, errorText)) return MMSYSERR_NODRIVER;
        m_bAcquired = true;
        SDL_AudioSpec want{};
        want.freq = static_cast<int>(format.nSamplesPerSec);
        want.format = AUDIO_S16LSB;
        want.channels = 1;
        want.samples = 64;  // one block per callback where the server allows it
        want.callback = &CSdlWaveOutBackend::Callback;
        want.userdata = stream;
        SDL_AudioSpec have{};
        m_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (m_device == 0) {
            errorText = SDL_GetError();
            if (errorText.empty()) errorText = "The sound device could not be opened.";
            SdlAudioRelease();
            m_bAcquired = false;
            return MMSYSERR_ALLOCATED;
        }
        SDL_PauseAudioDevice(m_device, 0);
        return MMSYSERR_NOERROR;
    }

    void Close() override {
        if (m_device != 0) {
            SDL_CloseAudioDevice(m_device);
            m_device = 0;
        }
        if (m_bAcquired) {
            SdlAudioRelease();
            m_bAcquired = false;
        }
    }

    void Lock() override {
        if (m_device != 0) SDL_LockAudioDevice(m_device);
    }
    void Unlock() override {
        if (m_device != 0) SDL_UnlockAudioDevice(m_device);
    }

private:
    static void Callback(void* userdata, Uint8* data, int len) {
        static_cast<CWaveOutStream*>(userdata)->Render(reinterpret_cast<std::int16_t*>(data),
                                                       static_cast<size_t>(len) / 2);
    }

    std::string m_driver;
    SDL_AudioDeviceID m_device = 0;
    bool m_bAcquired = false;
};

}  // namespace

std::unique_ptr<CWaveOutBackend> MakeSdlWaveOutBackend(const std::string& driver) {
    return std::make_unique<CSdlWaveOutBackend>(driver);
}
