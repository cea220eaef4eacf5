// SPDX-License-Identifier: GPL-3.0-or-later
#include "review/ReviewFiles.h"

#include <cstdio>
#include <filesystem>

#include "review/CSoundRegenerator.h"

namespace fs = std::filesystem;

namespace {
// Turns a reviewed run into files, building each one's bytes in memory before WriteFileAtomic puts
// them in place. WriteStems has the regenerator make the sounds again in run order and stops at
// the first failure, so stems.tsv is written only once each sound's file has gone through.
// WriteRunFolder instead carries on past a failed file and gathers the messages.
void Put32(std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void Put16(std::string& s, std::uint16_t v) {
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>(v >> 8));
}

std::string Number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", v);
    return text;
}
}  // namespace

std::string WaveBytes(const std::int16_t* samples, size_t count) {
    const auto data = static_cast<std::uint32_t>(count * 2);
    std::string s;
    s.reserve(44 + data);
    s += "RIFF";
    // The RIFF size leaves out its own eight-byte tag and size field: two samples are 4 data
    // bytes, so 40 is written here and the file is 48 bytes long.
    Put32(s, 36 + data);
    s += "WAVEfmt ";
    Put32(s, 16);
    Put16(s, 1);  // PCM
    Put16(s, 1);  // mono
    Put32(s, 11025);
    // Bytes per second: the rate times the two-byte sample frame written next.
    Put32(s, 11025 * 2);
    Put16(s, 2);
    Put16(s, 16);
    s += "data";
    Put32(s, data);
    for (size_t i = 0; i < count; ++i) Put16(s, static_cast<std::uint16_t>(samples[i]));
    return s;
}

std::string StemFileName(const ReviewedSound& sound) {
    char number[16];
    std::snprintf(number, sizeof number, "%04d", sound.nNumber);
    return std::string(number) + "-" + sound.strName + ".WAV";
}

std::string StemsTable(const CRunRecord& run, std::int64_t firstSample) {
    std::string t = "number\tname\tstart\tsamples\toffset_hz\tdrift\tfading\n";
    for (const ReviewedSound& s : run.Sounds()) {
        const SoundRecord& r = s.sound;
        // Fading as depth (0 to 1), then its rate in Hz.
        t += std::to_string(s.nNumber) + "\t" + s.strName + "\t" +
             std::to_string(static_cast<std::int64_t>(s.nStartSample) - firstSample) + "\t" +
             std::to_string(r.nSamples) + "\t" + Number(r.dOffset) + "\t" + Number(r.dDrift) +
             "\t" + Number(r.dFadeDepth) + "@" + Number(r.dFadeRate) + "\n";
    }
    return t;
}

int WriteStems(const CRunRecord& run, CSoundRegenerator& regenerator, const std::string& folder,
               std::int64_t firstSample, std::string& error) {
    std::vector<std::int16_t> samples;
    const fs::path dir(folder);
    for (size_t i = 0; i < run.Sounds().size(); ++i) {
        const ReviewedSound& s = run.Sounds()[i];
        std::string why;
        if (!regenerator.Regenerate(run, i, samples, why)) {
            error = StemFileName(s) + ": " + why;
            return 0;
        }
        if (!WriteFileAtomic((dir / StemFileName(s)).string(),
                             WaveBytes(samples.data(), samples.size()), error))
            return 0;
    }
    return WriteFileAtomic((dir / "stems.tsv").string(), StemsTable(run, firstSample), error);
}

int WriteRunFolder(const std::string& folder, const std::vector<RunFile>& files,
                   std::string& error) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        error = folder + ": " + ec.message();
        return 0;
    }
    // Cleared because its emptiness after the loop decides the result; text left by the caller
    // would read as a failure.
    error.clear();
    for (const RunFile& f : files) {
        std::string why;
        if (!WriteFileAtomic((fs::path(folder) / f.strName).string(), f.strBytes, why))
            error += (error.empty() ? "" : "\n") + why;
    }
    return error.empty() ? 1 : 0;
}
