// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A wave-output clock that writes what it plays to a 16-bit mono PCM WAVE file
// as fast as the machine allows, for offline rendering. While it exists, every
// waveOutOpen gets it. It has no thread of its own: the caller plays one block
// at a time, when it knows the next block may go.
//
// The file is written beside its final place under a temporary name and put in
// place by Commit, so a failed or cut-off render leaves an existing file as it
// was, and no temporary file once the next render has started.

#include <cstdint>
#include <string>

#include "platform/CTempOutput.h"
#include "platform/CWaveFileWriter.h"
#include "platform/WaveOut.h"

class CFileWaveOut {
public:
    static constexpr int kBlockSamples = 64;

    explicit CFileWaveOut(std::string path);
    // Removes the temporary file unless it was committed.
    ~CFileWaveOut();
    CFileWaveOut(const CFileWaveOut&) = delete;
    CFileWaveOut& operator=(const CFileWaveOut&) = delete;

    // Plays the next 64 samples of the open device into the file (silence
    // while it is paused or has nothing queued); false when no device is open
    // or the file cannot be written.
    bool PlayBlock();
    // Without a device, for a caller that makes the samples itself: opens the
    // file as a device opening would, then appends samples to it. False when
    // the file cannot be made or written (ErrorText says why).
    bool OpenFile(std::uint32_t samplesPerSecond);
    bool WriteSamples(const std::int16_t* samples, int count);
    // Samples written so far (including silence).
    std::uint64_t SamplesWritten() const { return m_nSamples; }
    bool Failed() const { return m_bFailed; }
    const std::string& ErrorText() const { return m_errorText; }
    // After the device has closed: puts the written file in place of the
    // output file. 1 on success; on failure the output file is untouched.
    int Commit();

private:
    class CBackend;
    friend class CBackend;

    MMRESULT Start(const WAVEFORMATEX& format, CWaveOutStream* stream, std::string& errorText);
    void Stop();
    void Fail(const std::string& text);

    std::string m_path;       // where the file ends up
    std::string m_target;     // m_path with its links followed
    CTempOutput m_temp;       // written while the render runs
    bool m_bInPlace = false;  // the output is no regular file (a pipe, a device)
    WaveOutBackendFactory m_previous;
    bool m_bFailed = false;
    std::string m_errorText;
    std::uint64_t m_nSamples = 0;
    CWaveOutStream* m_pStream = nullptr;
    CWaveFileWriter m_writer;
};
