// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/CManualWaveOut.h"

// Lets the caller drive the sound clock by hand. The constructor installs a factory whose backends
// store the opened stream in the owner's m_pStream, and closing clears it. Step then renders
// blocks from that stream on the calling thread and appends them to m_played.
class CManualWaveOut::CBackend : public CWaveOutBackend {
public:
    explicit CBackend(CManualWaveOut* owner) : m_pOwner(owner) {}
    MMRESULT Open(const WAVEFORMATEX&, CWaveOutStream* stream, std::string& errorText) override {
        if (!m_pOwner->m_failOpenText.empty()) {
            errorText = m_pOwner->m_failOpenText;
            return MMSYSERR_ALLOCATED;
        }
        m_pOwner->m_pStream = stream;
        return MMSYSERR_NOERROR;
    }
    void Close() override { m_pOwner->m_pStream = nullptr; }
    void Lock() override {}
    void Unlock() override {}

private:
    CManualWaveOut* m_pOwner;
};

CManualWaveOut::CManualWaveOut() {
    m_previous =
        SetWaveOutBackendFactory([this](UINT deviceId) -> std::unique_ptr<CWaveOutBackend> {
            if (deviceId != 0 && deviceId != kShortWaveOutDevice) return nullptr;
            return std::make_unique<CBackend>(this);
        });
}

// The installed factory points to this object, so the previous one must return before it goes.
CManualWaveOut::~CManualWaveOut() { SetWaveOutBackendFactory(std::move(m_previous)); }

void CManualWaveOut::Step(int blocks, size_t samplesPerBlock) {
    std::vector<std::int16_t> buffer(samplesPerBlock);
    // The stream is checked before each block, since a completion function run by Render may close
    // the device.
    for (int i = 0; i < blocks && m_pStream; ++i) {
        m_pStream->Render(buffer.data(), buffer.size());
        m_played.insert(m_played.end(), buffer.begin(), buffer.end());
    }
}

int CManualWaveOut::QueuedBlocks() const { return m_pStream ? m_pStream->QueuedBlocks() : 0; }

bool CManualWaveOut::IsPaused() const { return m_pStream && m_pStream->IsPaused(); }
