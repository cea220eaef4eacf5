// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A sound device for tests behind the media commands. While it exists every
// open gets it. Capture "records" a given signal as the test advances time;
// playback "plays" at once, keeping what was played, and ends with its notice.
// Any command can be told to fail with a given error. Close every device
// opened on it before it goes.

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "platform/Mci.h"

class CMciTestDevice {
public:
    CMciTestDevice();
    ~CMciTestDevice();
    CMciTestDevice(const CMciTestDevice&) = delete;
    CMciTestDevice& operator=(const CMciTestDevice&) = delete;

    // What capture delivers, repeated as often as needed; silence when empty.
    void SetSignal(std::vector<std::int16_t> samples);
    // Delivers this much of the signal to a running capture.
    void Advance(DWORD milliseconds);
    // Every later command of this kind fails with error; 0 lets it succeed again.
    void FailCommand(UINT message, MCIERROR error);
    // While held, a capture stopped without waiting goes on taking what
    // Advance delivers (until another capture starts), as a server handing
    // its last sound over late, until ReleaseFinish (or a stop that waits)
    // ends it.
    void HoldFinish(bool hold) { m_bHoldFinish = hold; }
    void ReleaseFinish();
    bool IsFinishing() const { return !m_finishing.empty(); }

    bool IsCapturing() const { return m_pCapture != nullptr; }
    const WAVEFORMATEX& CaptureFormat() const { return m_captureFormat; }
    // Everything played, and the format of the last playback.
    const std::vector<std::int16_t>& Played() const { return m_played; }
    const WAVEFORMATEX& PlayFormat() const { return m_playFormat; }
    int PlayCount() const { return m_nPlays; }
    // Devices open on this double now.
    int OpenDevices() const { return m_nBackends; }

private:
    class CBackend;
    friend class CBackend;

    MciBackendFactory m_previous;
    std::map<UINT, MCIERROR> m_failures;
    std::vector<std::int16_t> m_signal;
    size_t m_nSignalPos = 0;
    CMciStream* m_pCapture = nullptr;
    WAVEFORMATEX m_captureFormat{};
    WAVEFORMATEX m_playFormat{};
    std::vector<std::int16_t> m_played;
    int m_nPlays = 0;
    int m_nBackends = 0;
    bool m_bHoldFinish = false;
    std::set<CBackend*> m_finishing;
};
