// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One open "waveaudio" device: its sound in memory (16-bit samples, whatever
// the rate and channels), the command it is carrying out, and the backend that
// captures or plays it. Commands run on the caller's thread; the backend's
// thread only copies samples in or out under the device's lock and posts the
// end notice, so it never waits for the caller.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/Mci.h"

class CWnd;

class CMciWaveDevice : public CMciStream {
public:
    CMciWaveDevice(MCIDEVICEID id, std::unique_ptr<CMciBackend> backend);
    ~CMciWaveDevice() override;
    CMciWaveDevice(const CMciWaveDevice&) = delete;
    CMciWaveDevice& operator=(const CMciWaveDevice&) = delete;

    // Empty element: a new recording in the record format's defaults;
    // otherwise the WAVE file of that name, converted to 16-bit samples.
    MCIERROR Open(const char* element);
    // Every command after the open, MCI_CLOSE included (it only stops here).
    MCIERROR Command(UINT message, DWORD_PTR flags, DWORD_PTR param);

    MCIDEVICEID Id() const { return m_nId; }

    void Captured(const std::int16_t* samples, size_t count) override;
    size_t Render(std::int16_t* out, size_t count) override;

    // The longest recording made without an end time.
    static constexpr DWORD kMaxRecordMilliseconds = 600000;
    // A file is played for at most as long as a call may be.
    static constexpr std::uint64_t kMaxPlaySeconds = 10;
    // How far into a file its chunks before the samples are looked for.
    static constexpr std::uint64_t kHeadBytes = 1 << 20;

private:
    enum class Mode { Idle, Recording, Playing };

    MCIERROR LoadFile(const char* path);
    // The file's chunks up to its samples and at most kMaxPlaySeconds of
    // those, sizes set to what was read, for SDL to read from memory.
    static MCIERROR ReadPlayable(const char* path, std::vector<std::uint8_t>& out);
    MCIERROR Set(DWORD_PTR flags, DWORD_PTR param);
    MCIERROR Play(DWORD_PTR flags, DWORD_PTR param);
    MCIERROR Record(DWORD_PTR flags, DWORD_PTR param);
    MCIERROR Save(DWORD_PTR flags, DWORD_PTR param);
    MCIERROR Stop(DWORD_PTR flags, DWORD_PTR param);
    MCIERROR Status(DWORD_PTR flags, DWORD_PTR param);
    // Ends what runs, without a notice, and waits until the backend is quiet
    // (a recording being finished is complete by then).
    void Halt();
    // The backend's word that a finished recording has taken its last sound.
    void FinishedCapture();
    // Called with the lock held.
    void PostNotice();
    size_t SamplesFor(DWORD milliseconds) const;

    const MCIDEVICEID m_nId;
    std::unique_ptr<CMciBackend> m_pBackend;
    WAVEFORMATEX m_format{};

    std::mutex m_mutex;  // guards everything below
    Mode m_mode = Mode::Idle;
    std::vector<std::int16_t> m_samples;  // sized before capture starts, never during
    size_t m_nLength = 0;                 // samples held
    size_t m_nEnd = 0;                    // where the running command ends
    size_t m_nPosition = 0;               // next sample to play
    CWnd* m_pNotifyWnd = nullptr;         // set while a notice is due
    bool m_bFinishing = false;            // stopped, still taking its last sound
};
