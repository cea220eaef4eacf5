#include "platform/CFileWaveOut.h"

#include <cerrno>
#include <cstring>
#include <vector>

class CFileWaveOut::CBackend : public CWaveOutBackend {
public:
    explicit CBackend(CFileWaveOut* owner) : m_pOwner(owner) {}
    MMRESULT Open(const WAVEFORMATEX& format, CWaveOutStream* stream, std::string& errorText) override {
        return m_pOwner->Start(format, stream, errorText);
    }
    void Close() override { m_pOwner->Stop(); }
    void Lock() override { m_pOwner->m_renderMutex.lock(); }
    void Unlock() override { m_pOwner->m_renderMutex.unlock(); }

private:
    CFileWaveOut* m_pOwner;
};

CFileWaveOut::CFileWaveOut(std::string path) : m_path(std::move(path)) {
    m_previous = SetWaveOutBackendFactory(
        [this](UINT deviceId) -> std::unique_ptr<CWaveOutBackend> {
            if (deviceId != 0) return nullptr;
            return std::make_unique<CBackend>(this);
        });
}

CFileWaveOut::~CFileWaveOut() {
    Stop();
    SetWaveOutBackendFactory(std::move(m_previous));
}

void CFileWaveOut::SetGate(std::function<bool(const CWaveOutStream&)> gate) { m_gate = std::move(gate); }

MMRESULT CFileWaveOut::Start(const WAVEFORMATEX& format, CWaveOutStream* stream, std::string& errorText) {
    if (m_pFile) {
        errorText = "The output file is already in use.";
        return MMSYSERR_ALLOCATED;
    }
    m_pFile = std::fopen(m_path.c_str(), "wb");
    if (!m_pFile) {
        errorText = "Cannot write " + m_path + ": " + std::strerror(errno);
        m_errorText = errorText;
        m_bFailed = true;
        return MMSYSERR_NODRIVER;
    }
    m_nRate = format.nSamplesPerSec;
    WriteHeader(0);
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
        if (std::fwrite(block.data(), sizeof(std::int16_t), block.size(), m_pFile) != block.size()) {
            m_errorText = "Cannot write " + m_path + ": " + std::strerror(errno);
            m_bFailed = true;
        }
        m_nSamples.fetch_add(block.size());
    }
}

void CFileWaveOut::Stop() {
    m_bRunning = false;
    if (m_thread.joinable()) m_thread.join();
    if (m_pFile) {
        const std::uint64_t bytes = m_nSamples.load() * 2;
        WriteHeader(static_cast<std::uint32_t>(bytes > 0xFFFFFFF0u ? 0xFFFFFFF0u : bytes));
        if (std::fclose(m_pFile) != 0) {
            m_errorText = "Cannot write " + m_path + ": " + std::strerror(errno);
            m_bFailed = true;
        }
        m_pFile = nullptr;
    }
    m_pStream = nullptr;
}

void CFileWaveOut::WriteHeader(std::uint32_t dataBytes) {
    auto put32 = [](unsigned char* p, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
    };
    auto put16 = [](unsigned char* p, std::uint16_t v) {
        p[0] = static_cast<unsigned char>(v);
        p[1] = static_cast<unsigned char>(v >> 8);
    };
    unsigned char header[44];
    std::memcpy(header, "RIFF", 4);
    put32(header + 4, 36 + dataBytes);
    std::memcpy(header + 8, "WAVEfmt ", 8);
    put32(header + 16, 16);
    put16(header + 20, 1);
    put16(header + 22, 1);
    put32(header + 24, m_nRate);
    put32(header + 28, m_nRate * 2);
    put16(header + 32, 2);
    put16(header + 34, 16);
    std::memcpy(header + 36, "data", 4);
    put32(header + 40, dataBytes);
    const long position = std::ftell(m_pFile);
    std::fseek(m_pFile, 0, SEEK_SET);
    if (std::fwrite(header, 1, sizeof header, m_pFile) != sizeof header) m_bFailed = true;
    if (position > 0) std::fseek(m_pFile, position, SEEK_SET);
}
