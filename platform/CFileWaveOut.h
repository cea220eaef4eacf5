#pragma once
// A wave-output clock that writes what it plays to a 16-bit mono PCM WAVE file
// as fast as the machine allows, for offline rendering. While it exists, every
// waveOutOpen gets it. A gate decides when the next block may be played; the
// clock runs on its own thread and waits for nothing but the gate.

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "platform/CWaveFileWriter.h"
#include "platform/WaveOut.h"

class CFileWaveOut {
public:
    explicit CFileWaveOut(std::string path);
    ~CFileWaveOut();
    CFileWaveOut(const CFileWaveOut&) = delete;
    CFileWaveOut& operator=(const CFileWaveOut&) = delete;

    // Called on the clock thread before each block; false holds the clock.
    void SetGate(std::function<bool(const CWaveOutStream&)> gate);
    // Samples written so far (including silence played while paused or empty).
    std::uint64_t SamplesWritten() const { return m_nSamples.load(); }
    // Stops writing after this many samples; 0 means no limit.
    void SetLimit(std::uint64_t samples) { m_nLimit.store(samples); }
    bool Failed() const { return m_bFailed.load(); }
    const std::string& ErrorText() const { return m_errorText; }

private:
    class CBackend;
    friend class CBackend;

    MMRESULT Start(const WAVEFORMATEX& format, CWaveOutStream* stream, std::string& errorText);
    void Stop();
    void Run();

    std::string m_path;
    WaveOutBackendFactory m_previous;
    std::function<bool(const CWaveOutStream&)> m_gate;
    std::mutex m_renderMutex;  // held by the clock while it renders a block
    std::thread m_thread;
    std::atomic<bool> m_bRunning{false};
    std::atomic<std::uint64_t> m_nSamples{0};
    std::atomic<std::uint64_t> m_nLimit{0};
    std::atomic<bool> m_bFailed{false};
    std::string m_errorText;
    CWaveOutStream* m_pStream = nullptr;
    CWaveFileWriter m_writer;
};
