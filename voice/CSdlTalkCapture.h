// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The microphone through SDL audio: the sound server's default input, asked
// for at 16 kHz mono (SDL converts from what the hardware gives). The
// device's callback only pushes into the ring.

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cstdint>

#include "talk/ITalkCapture.h"

class CSdlTalkCapture : public ITalkCapture {
public:
    static constexpr int kRate = 16000;
    // Samples a callback hands over: small, so the last words reach the
    // recogniser soon after the release and he hears himself soon.
    static constexpr int kBlock = 160;

    CSdlTalkCapture() = default;
    ~CSdlTalkCapture() override;
    CSdlTalkCapture(const CSdlTalkCapture&) = delete;
    CSdlTalkCapture& operator=(const CSdlTalkCapture&) = delete;

    int Start(CSampleRing& ring, std::string& error) override;
    // Waits, within bounds, for what was said before the stop (the server
    // hands captured sound over late), then closes the device.
    void Stop() override;
    int Rate() const override { return m_nRate; }

private:
    static void Callback(void* self, Uint8* stream, int bytes);

    SDL_AudioDeviceID m_device = 0;
    bool m_bAcquired = false;
    CSampleRing* m_pRing = nullptr;
    int m_nRate = kRate;
    std::atomic<std::int64_t> m_nCaptured{0};
    std::chrono::steady_clock::time_point m_started{};
};
