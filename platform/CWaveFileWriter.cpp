// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/CWaveFileWriter.h"

#include <cerrno>
#include <cstring>

// Turns blocks of 16-bit samples into a WAVE file or stream through one sequence: Open or
// OpenStream, then Write, then Close. Both openers reset the state through Begin and emit a
// 44-byte header ahead of the samples. Write adds to a running count, from which Close computes
// the sizes when it rewrites the header of a seekable file. A failure is remembered until the next
// Begin, so Close also reports earlier errors.
CWaveFileWriter::~CWaveFileWriter() { Close(); }

void CWaveFileWriter::SetError(const char* what) {
    // Keeps the first failure: a later one, such as a failing close, would hide the cause and its
    // errno.
    if (m_bFailed) return;
    m_bFailed = true;
    m_errorText = std::string(what) + " " + m_path + ": " + std::strerror(errno);
}

void CWaveFileWriter::Begin(const std::string& name, std::uint32_t sampleRate,
                            std::uint16_t channels) {
    // Must come first: closing the previous file still needs its path, rate, channels and sample
    // count.
    Close();
    m_path = name;
    m_nRate = sampleRate;
    m_nChannels = channels;
    m_nSamples = 0;
    m_bFailed = false;
    m_errorText.clear();
}

int CWaveFileWriter::Open(const std::string& path, std::uint32_t sampleRate,
                          std::uint16_t channels) {
    Begin(path, sampleRate, channels);
    m_pFile = std::fopen(path.c_str(), "wb");
    if (!m_pFile) {
        SetError("Cannot create");
        return 0;
    }
    return WriteHeader(0);
}

int CWaveFileWriter::OpenStream(std::FILE* stream, const std::string& name,
                                std::uint32_t sampleRate, std::uint16_t channels) {
    Begin(name, sampleRate, channels);
    m_pFile = stream;
    // Set after Begin, whose Close clears it, and before WriteHeader, which would otherwise seek.
    m_bStream = true;
    return WriteHeader(0xFFFFFFFFu);
}

int CWaveFileWriter::Write(const std::int16_t* samples, size_t count) {
    if (!m_pFile) return 0;
    // A recording of no samples may hand no buffer at all; fwrite must not see it.
    if (count == 0) return 1;
    // Little-endian on disk, as on every machine this runs on.
    if (std::fwrite(samples, sizeof(std::int16_t), count, m_pFile) != count) {
        SetError("Cannot write");
        return 0;
    }
    // Counts single 16-bit values over all channels, so Close needs only a factor of 2 to get
    // bytes.
    m_nSamples += count;
    return 1;
}

int CWaveFileWriter::Close() {
    if (!m_pFile) return m_bFailed ? 0 : 1;
    if (m_bStream) {
        if (std::fflush(m_pFile) != 0) SetError("Cannot write");
        m_pFile = nullptr;
        m_bStream = false;
        return m_bFailed ? 0 : 1;
    }
    const std::uint64_t bytes = m_nSamples * 2;
    // The cap leaves room for the 36 that WriteHeader adds: 0xFFFFFFD0 + 36 = 0xFFFFFFF4 still
    // fits in 32 bits.
    WriteHeader(static_cast<std::uint32_t>(bytes > 0xFFFFFFD0u ? 0xFFFFFFD0u : bytes));
    if (std::fclose(m_pFile) != 0) SetError("Cannot write");
    m_pFile = nullptr;
    return m_bFailed ? 0 : 1;
}

int CWaveFileWriter::WriteHeader(std::uint32_t dataBytes) {
    auto put32 = [](unsigned char* p, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
    };
    auto put16 = [](unsigned char* p, std::uint16_t v) {
        p[0] = static_cast<unsigned char>(v);
        p[1] = static_cast<unsigned char>(v >> 8);
    };
    unsigned char header[44];
    std::memcpy(header, "RIFF", 4);
    // Open sizes stay open: 36 more would wrap around.
    put32(header + 4, dataBytes == 0xFFFFFFFFu ? dataBytes : 36 + dataBytes);
    std::memcpy(header + 8, "WAVEfmt ", 8);
    put32(header + 16, 16);
    put16(header + 20, 1);
    put16(header + 22, m_nChannels);
    put32(header + 24, m_nRate);
    put32(header + 28, m_nRate * 2u * m_nChannels);
    put16(header + 32, static_cast<std::uint16_t>(2 * m_nChannels));
    put16(header + 34, 16);
    std::memcpy(header + 36, "data", 4);
    put32(header + 40, dataBytes);
    if (m_bStream) {
        if (std::fwrite(header, 1, sizeof header, m_pFile) != sizeof header) {
            SetError("Cannot write");
            return 0;
        }
        return 1;
    }
    const long position = std::ftell(m_pFile);
    if (std::fseek(m_pFile, 0, SEEK_SET) != 0 ||
        std::fwrite(header, 1, sizeof header, m_pFile) != sizeof header) {
        SetError("Cannot write");
        return 0;
    }
    // From Close this returns to the end of the samples; from Open the position was 0, and staying
    // put leaves it at 44, where samples begin.
    if (position > 0) std::fseek(m_pFile, position, SEEK_SET);
    return 1;
}
