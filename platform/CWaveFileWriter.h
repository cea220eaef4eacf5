// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writes a 16-bit PCM RIFF WAVE file: the header first with sizes of zero, the
// samples as they come, then the sizes filled in on Close.

#include <cstdint>
#include <cstdio>
#include <string>

class CWaveFileWriter {
public:
    CWaveFileWriter() = default;
    ~CWaveFileWriter();
    CWaveFileWriter(const CWaveFileWriter&) = delete;
    CWaveFileWriter& operator=(const CWaveFileWriter&) = delete;

    // 1 on success; on failure ErrorText says why.
    int Open(const std::string& path, std::uint32_t sampleRate = 11025, std::uint16_t channels = 1);
    // Writes to a stream that cannot seek (standard output, a pipe), named
    // name in messages: the sizes are left open (0xFFFFFFFF), as sound tools
    // write to a pipe, and Close flushes the stream without closing it.
    int OpenStream(std::FILE* stream, const std::string& name, std::uint32_t sampleRate = 11025,
                   std::uint16_t channels = 1);
    int Write(const std::int16_t* samples, size_t count);
    // Fills in the sizes and closes; 1 when everything was written.
    int Close();
    bool IsOpen() const { return m_pFile != nullptr; }
    std::uint64_t SamplesWritten() const { return m_nSamples; }
    const std::string& ErrorText() const { return m_errorText; }

private:
    // Closes what was open and starts afresh for name.
    void Begin(const std::string& name, std::uint32_t sampleRate, std::uint16_t channels);
    int WriteHeader(std::uint32_t dataBytes);
    void SetError(const char* what);

    std::FILE* m_pFile = nullptr;
    bool m_bStream = false;
    std::string m_path;
    std::uint32_t m_nRate = 11025;
    std::uint16_t m_nChannels = 1;
    std::uint64_t m_nSamples = 0;
    bool m_bFailed = false;
    std::string m_errorText;
};
