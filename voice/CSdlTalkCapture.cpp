// SPDX-License-Identifier: GPL-3.0-or-later
#include "voice/CSdlTalkCapture.h"

#include <thread>

#include "platform/SdlAudio.h"
#include "talk/CSampleRing.h"

namespace {
// The most the release waits for the server's last fragment.
constexpr auto kMaxDrain = std::chrono::milliseconds(150);
}  // namespace

CSdlTalkCapture::~CSdlTalkCapture() { Stop(); }

// Keeps only a pointer to the ring, so the ring must stay alive until Stop. Returns 1 on success,
// or 0 with the reason in error.
int CSdlTalkCapture::Start(CSampleRing& ring, std::string& error) {
    Stop();
    if (!SdlAudioAcquire("", error)) return 0;
    m_bAcquired = true;
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = kBlock;
    want.callback = &CSdlTalkCapture::Callback;
    want.userdata = this;
    // Set before the device is unpaused below: the callback uses the ring without a null check.
    m_pRing = &ring;
    m_nCaptured = 0;
    SDL_AudioSpec have{};
    m_device = SDL_OpenAudioDevice(nullptr, 1, &want, &have, 0);
    if (m_device == 0) {
        error = std::string("No microphone: ") + SDL_GetError();
        // Gives back the acquire here and clears the flag, so a later Stop does not release twice.
        SdlAudioRelease();
        m_bAcquired = false;
        m_pRing = nullptr;
        return 0;
    }
    m_nRate = have.freq;
    m_started = std::chrono::steady_clock::now();
    SDL_PauseAudioDevice(m_device, 0);
    return 1;
}

void CSdlTalkCapture::Stop() {
    if (m_device != 0) {
        using namespace std::chrono;
        const auto stopped = steady_clock::now();
        // Samples due for the time elapsed: 500 ms at 16000 Hz gives 500 * 16000 / 1000 = 8000.
        const std::int64_t wanted =
            duration_cast<milliseconds>(stopped - m_started).count() * m_nRate / 1000;
        while (m_nCaptured.load(std::memory_order_acquire) < wanted &&
               steady_clock::now() - stopped < kMaxDrain)
            std::this_thread::sleep_for(milliseconds(2));
        // Waits for a running callback to return.
        SDL_CloseAudioDevice(m_device);
        m_device = 0;
    }
    // Only after the close, when no callback can still use the pointer.
    m_pRing = nullptr;
    if (m_bAcquired) {
        SdlAudioRelease();
        m_bAcquired = false;
    }
}

void CSdlTalkCapture::Callback(void* self, Uint8* stream, int bytes) {
    auto* me = static_cast<CSdlTalkCapture*>(self);
    // Mono 16-bit samples: 320 bytes make 160.
    const std::size_t n = static_cast<std::size_t>(bytes) / sizeof(std::int16_t);
    me->m_pRing->Push(reinterpret_cast<const std::int16_t*>(stream), n);
    // Counted after the push; the release order pairs with the acquire in Stop, so counted samples
    // are already in the ring.
    me->m_nCaptured.fetch_add(static_cast<std::int64_t>(n), std::memory_order_release);
}
