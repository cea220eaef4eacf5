// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/CMciTestDevice.h"

// Stands in for sound hardware behind the media commands, with the owner keeping the state that
// all its backends share. StartCapture registers a stream in m_pCapture, which Advance feeds from
// m_signal; StartPlayback instead drains its stream into m_played before it returns. FinishCapture
// normally stops at once, but under a hold it parks the callback until Stop runs.
class CMciTestDevice::CBackend : public CMciBackend {
public:
    explicit CBackend(CMciTestDevice* owner) : m_pOwner(owner) { ++m_pOwner->m_nBackends; }
    ~CBackend() override {
        Stop();
        --m_pOwner->m_nBackends;
    }

    MCIERROR StartCapture(const WAVEFORMATEX& format, CMciStream* stream) override {
        Stop();
        m_pOwner->m_pCapture = stream;
        m_pOwner->m_captureFormat = format;
        m_pStream = stream;
        m_bCapturing = true;
        return 0;
    }

    MCIERROR StartPlayback(const WAVEFORMATEX& format, CMciStream* stream) override {
        Stop();
        m_pOwner->m_playFormat = format;
        ++m_pOwner->m_nPlays;
        std::int16_t buffer[512];
        // The last call finds nothing left and posts the end notice.
        while (size_t n = stream->Render(buffer, 512)) {
            m_pOwner->m_played.insert(m_pOwner->m_played.end(), buffer, buffer + n);
        }
        return 0;
    }

    void Stop() override {
        // Another backend may have started capturing since, and its stream must stay registered.
        if (m_bCapturing && m_pOwner->m_pCapture == m_pStream) m_pOwner->m_pCapture = nullptr;
        m_bCapturing = false;
        m_pOwner->m_finishing.erase(this);
        if (m_finishDone) {
            // Moved out and cleared before the call, so a Stop made from inside the callback
            // cannot run it twice.
            auto done = std::move(m_finishDone);
            m_finishDone = nullptr;
            done();
        }
    }

    void FinishCapture(std::function<void()> done) override {
        if (!m_bCapturing || !m_pOwner->m_bHoldFinish) {
            Stop();
            done();
            return;
        }
        m_finishDone = std::move(done);
        m_pOwner->m_finishing.insert(this);
    }

    MCIERROR CommandError(UINT message) override {
        auto it = m_pOwner->m_failures.find(message);
        return it == m_pOwner->m_failures.end() ? 0 : it->second;
    }

private:
    CMciTestDevice* m_pOwner;
    CMciStream* m_pStream = nullptr;
    bool m_bCapturing = false;
    std::function<void()> m_finishDone;
};

CMciTestDevice::CMciTestDevice() {
    m_previous = SetMciBackendFactory([this] { return std::make_unique<CBackend>(this); });
}

CMciTestDevice::~CMciTestDevice() { SetMciBackendFactory(std::move(m_previous)); }

void CMciTestDevice::SetSignal(std::vector<std::int16_t> samples) {
    m_signal = std::move(samples);
    m_nSignalPos = 0;
}

void CMciTestDevice::Advance(DWORD milliseconds) {
    if (!m_pCapture) return;
    const std::uint64_t frames =
        static_cast<std::uint64_t>(milliseconds) * m_captureFormat.nSamplesPerSec / 1000;
    // Rounded down to whole frames: 50 ms of 11025 Hz stereo is 551 frames, so 1102 samples go out
    // as 512, 512 and 78.
    size_t left = static_cast<size_t>(frames * m_captureFormat.nChannels);
    std::int16_t buffer[512];
    while (left > 0 && m_pCapture) {
        const size_t n = left < 512 ? left : 512;
        for (size_t i = 0; i < n; ++i) {
            // The position lasts between calls, so the next Advance goes on where this one ended.
            buffer[i] = m_signal.empty() ? 0 : m_signal[m_nSignalPos++ % m_signal.size()];
        }
        m_pCapture->Captured(buffer, n);
        left -= n;
    }
}

// Stop removes its backend from the set, so the first entry is fetched anew each time and the loop
// ends.
void CMciTestDevice::ReleaseFinish() {
    while (!m_finishing.empty()) (*m_finishing.begin())->Stop();
}

void CMciTestDevice::FailCommand(UINT message, MCIERROR error) {
    if (error == 0) {
        m_failures.erase(message);
    } else {
        m_failures[message] = error;
    }
}
