#include "platform/CFileWaveOut.h"

#include <vector>

class CFileWaveOut::CBackend : public CWaveOutBackend {
public:
    explicit CBackend(CFileWaveOut* owner) : m_pOwner(owner) {}
    MMRESULT Open(const WAVEFORMATEX& format, CWaveOutStream* stream,
                  std::string& errorText) override {
        return m_pOwner->Start(format, stream, errorText);
    }
    void Close() override { m_pOwner->Stop(); }
    void Lock() override { m_pOwner->m_renderMutex.lock(); }
    void Unlock() override { m_pOwner->m_renderMutex.unlock(); }

private:
    CFileWaveOut* m_pOwner;
};

CFileWaveOut::CFileWaveOut(std::string path) : m_path(std::move(path)) {
    m_previous =
        SetWaveOutBackendFactory([this](UINT deviceId) -> std::unique_ptr<CWaveOutBackend> {
            if (deviceId != 0) return nullptr;
            return std::make_unique<CBackend>(this);
        });
}

CFileWaveOut::~CFileWaveOut() {
    Stop();
    SetWaveOutBackendFactory(std::move(m_previous));
}

void CFileWaveOut::SetGate(std::function<bool(const CWaveOutStream&)> gate) {
    m_gate = std::move(gate);
}

MMRESULT CFileWaveOut::Start(const WAVEFORMATEX& format, CWaveOutStream* stream,
                             std::string& errorText) {
    if (m_writer.IsOpen()) {
        errorText = "The output file is already in use.";
        return MMSYSERR_ALLOCATED;
    }
    if (!m_writer.Open(m_path, format.nSamplesPerSec, 1)) {
        errorText = m_writer.ErrorText();
        m_errorText = errorText;
        m_bFailed = true;
        return MMSYSERR_NODRIVER;
    }
    m_pStream = stream;
    m_bRunning = true;
    m_thread = std::thread([this] { Run(); });
    return MMSYSERR_NOERROR;
}

void CFileWaveOut::Run() {
    std::vector<std::int16_t> block(64);
    while (m_bRunning.load()) {
        const std::uint64_t limit = m_nLimit.load();
        if (limit != 0 && m_nSamples.load() >= limit) {
            std::this_thread::yield();
            continue;
        }
        std::unique_lock lock(m_renderMutex);
        if (m_gate && !m_gate(*m_pStream)) {
            lock.unlock();
            std::this_thread::yield();
            continue;
        }
        m_pStream->Render(block.data(), block.size());
        lock.unlock();
        if (!m_writer.Write(block.data(), block.size())) {
            m_errorText = m_writer.ErrorText();
            m_bFailed = true;
        }
        m_nSamples.fetch_add(block.size());
    }
}

void CFileWaveOut::Stop() {
    m_bRunning = false;
    if (m_thread.joinable()) m_thread.join();
    if (m_writer.IsOpen() && !m_writer.Close()) {
        m_errorText = m_writer.ErrorText();
        m_bFailed = true;
    }
    m_pStream = nullptr;
}
