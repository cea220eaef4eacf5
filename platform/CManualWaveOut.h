// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A wave-output clock stepped by hand, one block at a time. While it exists,
// every waveOutOpen gets it. It keeps what was played so that a test can look
// at the output, and can be told to fail the open or a write.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/WaveOut.h"

class CManualWaveOut {
public:
    CManualWaveOut();
    ~CManualWaveOut();
    CManualWaveOut(const CManualWaveOut&) = delete;
    CManualWaveOut& operator=(const CManualWaveOut&) = delete;

    // Plays samples from the open device (64 per block by default); each block
    // finished calls the device's completion function on this thread.
    void Step(int blocks = 1, size_t samplesPerBlock = 64);
    bool IsOpen() const { return m_pStream != nullptr; }
    int QueuedBlocks() const;
    bool IsPaused() const;
    const std::vector<std::int16_t>& Played() const { return m_played; }
    void ClearPlayed() { m_played.clear(); }

    // The open device is lost, as a sound server that goes away.
    void Lose(const std::string& text) {
        if (m_pStream) m_pStream->DeviceLost(text);
    }

    // The next open fails with this text (empty: opens succeed again).
    void FailOpen(const std::string& errorText) { m_failOpenText = errorText; }

private:
    class CBackend;
    friend class CBackend;

    WaveOutBackendFactory m_previous;
    CWaveOutStream* m_pStream = nullptr;
    std::vector<std::int16_t> m_played;
    std::string m_failOpenText;
};
