// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Test helpers: WAVE files built in memory, chunk by chunk when a test needs a
// malformed one, written to disk, and a temporary folder that cleans up.

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

using WaveBytes = std::vector<unsigned char>;

namespace wavefiles_detail {

inline void PutU16(WaveBytes& out, uint32_t v) {
    out.push_back(static_cast<unsigned char>(v & 0xFF));
    out.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}

inline void PutU32(WaveBytes& out, uint32_t v) {
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}

inline void PutId(WaveBytes& out, const char* id) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(id[i]));
}

}  // namespace wavefiles_detail

// A chunk: 4-character id, little-endian size, body, and a pad byte when the
// body is odd. declaredSize, when not -1, is written instead of the true size
// (a lying header); pad=false leaves the pad byte out.
inline WaveBytes WaveChunk(const char* id, const WaveBytes& body, int64_t declaredSize = -1,
                           bool pad = true) {
    WaveBytes out;
    wavefiles_detail::PutId(out, id);
    wavefiles_detail::PutU32(out, declaredSize < 0 ? static_cast<uint32_t>(body.size())
                                                   : static_cast<uint32_t>(declaredSize));
    out.insert(out.end(), body.begin(), body.end());
    if (pad && (body.size() & 1)) out.push_back(0);
    return out;
}

// A "fmt " body of the usual 16 bytes. Zero avgBytes/blockAlign are worked out
// from the other fields.
inline WaveBytes WaveFmtBody(int rate = 11025, int channels = 1, int bits = 16, int formatTag = 1,
                             uint32_t avgBytes = 0, uint32_t blockAlign = 0) {
    if (blockAlign == 0) blockAlign = static_cast<uint32_t>(channels * bits / 8);
    if (avgBytes == 0) avgBytes = static_cast<uint32_t>(rate) * blockAlign;
    WaveBytes out;
    wavefiles_detail::PutU16(out, static_cast<uint32_t>(formatTag));
    wavefiles_detail::PutU16(out, static_cast<uint32_t>(channels));
    wavefiles_detail::PutU32(out, static_cast<uint32_t>(rate));
    wavefiles_detail::PutU32(out, avgBytes);
    wavefiles_detail::PutU16(out, blockAlign);
    wavefiles_detail::PutU16(out, static_cast<uint32_t>(bits));
    return out;
}

inline WaveBytes WaveSampleBytes(const std::vector<int16_t>& samples) {
    WaveBytes out;
    for (int16_t s : samples) wavefiles_detail::PutU16(out, static_cast<uint16_t>(s));
    return out;
}

// "RIFF", size, form type, then the given chunks. declaredSize as in WaveChunk.
inline WaveBytes RiffBytes(const std::vector<WaveBytes>& chunks, const char* formType = "WAVE",
                           int64_t declaredSize = -1) {
    WaveBytes body;
    wavefiles_detail::PutId(body, formType);
    for (const WaveBytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
    WaveBytes out;
    wavefiles_detail::PutId(out, "RIFF");
    wavefiles_detail::PutU32(out, declaredSize < 0 ? static_cast<uint32_t>(body.size())
                                                   : static_cast<uint32_t>(declaredSize));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// A plain WAVE file: "fmt " then "data". The samples are stored as 16-bit
// words whatever the format says, which is enough for the reader's checks.
inline WaveBytes MakeWaveBytes(const std::vector<int16_t>& samples, int rate = 11025,
                               int channels = 1, int bits = 16, int formatTag = 1) {
    return RiffBytes({WaveChunk("fmt ", WaveFmtBody(rate, channels, bits, formatTag)),
                      WaveChunk("data", WaveSampleBytes(samples))});
}

inline bool WriteFileBytes(const std::string& path, const WaveBytes& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

inline bool WriteWaveFile(const std::string& path, const std::vector<int16_t>& samples,
                          int rate = 11025, int channels = 1, int bits = 16, int formatTag = 1) {
    return WriteFileBytes(path, MakeWaveBytes(samples, rate, channels, bits, formatTag));
}

inline WaveBytes ReadFileBytes(const std::string& path) {
    WaveBytes out;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return out;
    unsigned char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + n);
    std::fclose(f);
    return out;
}

// The samples of a 16-bit WAVE file with the plain 44-byte header the
// program writes; empty when there is none.
inline std::vector<int16_t> ReadWaveSamples(const std::string& path) {
    const WaveBytes bytes = ReadFileBytes(path);
    std::vector<int16_t> samples;
    if (bytes.size() < 44) return samples;
    samples.resize((bytes.size() - 44) / 2);
    std::memcpy(samples.data(), bytes.data() + 44, samples.size() * 2);
    return samples;
}

// A fresh folder under the system's temporary folder, removed with everything
// in it when the object goes.
class CTempFolder {
public:
    CTempFolder() {
        std::string templ =
            (std::filesystem::temp_directory_path() / "voxhive-test-XXXXXX").string();
        if (mkdtemp(templ.data())) m_path = templ;
    }
    ~CTempFolder() {
        if (m_path.empty()) return;
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    CTempFolder(const CTempFolder&) = delete;
    CTempFolder& operator=(const CTempFolder&) = delete;

    // The folder, without a trailing separator; empty if it could not be made.
    const std::string& Path() const { return m_path; }
    // The folder joined with a file name.
    std::string File(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

// Twelve voice-like calls of 1 to 3 seconds (buzzes of ten harmonics at
// different pitches), PREFIX0.wav to PREFIX11.wav, for the benchmarks.
inline void WriteVoiceLikeCalls(const CTempFolder& folder, const std::string& prefix) {
    for (int c = 0; c < 12; ++c) {
        std::vector<int16_t> samples(11025 + 2000 * c);
        for (size_t i = 0; i < samples.size(); ++i) {
            double s = 0;
            for (int k = 1; k <= 10; ++k)
                s += std::sin(2 * M_PI * (110 + 7 * c) * k * i / 11025.0) / k;
            samples[i] = static_cast<int16_t>(6000 * s);
        }
        WriteWaveFile(folder.File(prefix + std::to_string(c) + ".wav"), samples);
    }
}

// The contest tests' five callers, K1ABC.WAV to PA3XYZ.WAV: short tones of
// their own pitch, whose voices (without a voice table) come from the seed.
inline void WriteToneCalls(const CTempFolder& folder) {
    const char* const calls[] = {"K1ABC", "W2XYZ", "DL2ABC", "JA1QRP", "PA3XYZ"};
    for (int c = 0; c < 5; ++c) {
        std::vector<int16_t> samples(11025 * 6 / 10);
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<int16_t>(
                7000 * std::sin(2 * M_PI * (250 + 80 * c) * static_cast<double>(i) / 11025));
        WriteWaveFile(folder.File(std::string(calls[c]) + ".WAV"), samples);
    }
}
