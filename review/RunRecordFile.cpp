// SPDX-License-Identifier: GPL-3.0-or-later
#include "review/RunRecordFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/UserFile.h"

namespace {

// Turns a run's record into tab-separated text and back, and reads the samples out of a saved WAVE
// mix. RecordText and ParseRecord share one layout by position: 11 fields on the setup line and 17
// on each sound line, so a field added or moved in one must change in the other too. The header
// line is compared whole, and a text that begins otherwise is refused. Parsing builds a separate
// record and hands it over only when every line was good.
constexpr char kHeader[] = "# voxhive run record 1";

// 17 significant digits are enough for any finite double to read back as the same value; 0.1 is
// written as 0.10000000000000001.
std::string Number(double v) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

// Empty fields are kept, so n tabs give n + 1 fields: a call's line ends in a tab and still has
// its 17th field, the empty hops. There is at least one field, which makes f[0] valid for the
// caller.
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> out;
    size_t from = 0;
    for (;;) {
        const size_t tab = line.find('\t', from);
        out.push_back(line.substr(from, tab == std::string::npos ? std::string::npos : tab - from));
        if (tab == std::string::npos) return out;
        from = tab + 1;
    }
}

bool ToInt(const std::string& s, long long& v) {
    if (s.empty()) return false;
    char* end = nullptr;
    // strtoll sets errno only on failure, so an old value has to be cleared before the range check
    // below.
    errno = 0;
    v = std::strtoll(s.c_str(), &end, 10);
    return errno == 0 && end && *end == '\0';
}

bool ToUnsigned(const std::string& s, std::uint64_t& v) {
    // strtoull would accept "-1" and wrap it to the largest value, so a leading minus is refused
    // first.
    if (s.empty() || s[0] == '-') return false;
    char* end = nullptr;
    errno = 0;
    v = std::strtoull(s.c_str(), &end, 10);
    return errno == 0 && end && *end == '\0';
}

bool ToDouble(const std::string& s, double& v) {
    if (s.empty()) return false;
    char* end = nullptr;
    v = std::strtod(s.c_str(), &end);
    return end && *end == '\0';
}

bool ToInt32(const std::string& s, int& v) {
    long long w = 0;
    if (!ToInt(s, w) || w < -2147483647LL || w > 2147483647LL) return false;
    v = static_cast<int>(w);
    return true;
}

}  // namespace

// Names and paths are written unescaped; they must hold no tab or line break for the line to read
// back.
std::string RecordText(const CRunRecord& run) {
    const RunSetup& s = run.Setup();
    std::string out = std::string(kHeader) + "\n";
    out += "setup\t" + s.strCallFolder + '\t' + std::to_string(s.nStations) + '\t' +
           std::to_string(s.bSsb) + '\t' + std::to_string(s.bQsb) + '\t' +
           std::to_string(s.bDrift) + '\t' + std::to_string(s.bNoise) + '\t' +
           std::to_string(s.bLoop) + '\t' + std::to_string(s.bLog) + '\t' + Number(s.dNoiseLevel) +
           '\t' + std::to_string(s.nDivisor) + '\n';
    for (const ReviewedSound& r : run.Sounds()) {
        const SoundRecord& x = r.sound;
        std::string hops;
        for (size_t i = 0; i < x.hops.size(); ++i)
            hops += (i ? "," : "") + std::to_string(x.hops[i]);
        out += "sound\t" + std::to_string(r.nNumber) + '\t' + r.strName + '\t' +
               std::to_string(r.nStartSample) + '\t' + (x.bNoise ? "1" : "0") + '\t' +
               std::to_string(x.nSlot) + '\t' + std::to_string(x.nSequence) + '\t' +
               std::to_string(x.nSamples) + '\t' + std::to_string(x.nClock) + '\t' +
               Number(x.dOffset) + '\t' + Number(x.dDrift) + '\t' + Number(x.dFadeDepth) + '\t' +
               Number(x.dFadePhase) + '\t' + Number(x.dFadeRate) + '\t' + x.strFile + '\t' +
               std::to_string(x.nContentHash) + '\t' + hops + '\n';
    }
    return out;
}

int ParseRecord(const std::string& text, CRunRecord& run, std::string& error) {
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != kHeader) {
        error = "not a run record";
        return 0;
    }
    CRunRecord parsed;
    bool haveSetup = false;
    // 0 means that no burst has been seen yet.
    int lowestBurst = 0;
    int number = 1;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty()) continue;
        const std::vector<std::string> f = Fields(line);
        const std::string where = "line " + std::to_string(number) + " of the run record";
        // A second setup line fails this test and is then refused below, since it is no sound line
        // either.
        if (f[0] == "setup" && !haveSetup) {
            RunSetup s;
            // The count is checked first, so the short-circuit keeps the indexes below within f.
            if (f.size() != 11 || !ToInt32(f[2], s.nStations) || !ToInt32(f[3], s.bSsb) ||
                !ToInt32(f[4], s.bQsb) || !ToInt32(f[5], s.bDrift) || !ToInt32(f[6], s.bNoise) ||
                !ToInt32(f[7], s.bLoop) || !ToInt32(f[8], s.bLog) ||
                !ToDouble(f[9], s.dNoiseLevel) || !ToInt32(f[10], s.nDivisor)) {
                error = where + " is damaged";
                return 0;
            }
            s.strCallFolder = f[1];
            parsed.Start(s);
            haveSetup = true;
            continue;
        }
        if (f[0] != "sound" || !haveSetup || f.size() != 17) {
            error = where + " is damaged";
            return 0;
        }
        int soundNumber = 0;
        std::uint64_t start = 0;
        SoundRecord x;
        int noise = 0;
        bool ok = ToInt32(f[1], soundNumber) && ToUnsigned(f[3], start) && ToInt32(f[4], noise) &&
                  ToInt32(f[5], x.nSlot) && ToInt32(f[6], x.nSequence) &&
                  ToInt32(f[7], x.nSamples) && ToInt32(f[8], x.nClock) &&
                  ToDouble(f[9], x.dOffset) && ToDouble(f[10], x.dDrift) &&
                  ToDouble(f[11], x.dFadeDepth) && ToDouble(f[12], x.dFadePhase) &&
                  ToDouble(f[13], x.dFadeRate) && ToUnsigned(f[15], x.nContentHash);
        x.bNoise = noise != 0;
        x.strFile = f[14];
        if (ok && !f[16].empty()) {
            std::istringstream hops(f[16]);
            std::string hop;
            while (ok && std::getline(hops, hop, ',')) {
                long long v = 0;
                // Each hop must fit the 16 bits it is stored in. A bad one is still pushed, cut to
                // 16 bits, but ok is then false and the whole record is refused.
                ok = ToInt(hop, v) && v >= 0 && v <= 65535;
                x.hops.push_back(static_cast<std::uint16_t>(v));
            }
        }
        if (!ok) {
            error = where + " is damaged";
            return 0;
        }
        if (x.bNoise) {
            parsed.AddBurst(start, x);
            // AddBurst is given no number, so only the lowest one in the file is remembered. With
            // calls 1 to 7 and bursts 8 to 10 it ends as 8, and NoteCallNumber gets 7 before the
            // bursts are numbered.
            if (lowestBurst == 0 || soundNumber < lowestBurst) lowestBurst = soundNumber;
        } else {
            parsed.AddCall(soundNumber, f[2], start, x);
        }
    }
    if (!haveSetup) {
        error = "the run record has no setup";
        return 0;
    }
    // Bursts are numbered on from the last call the run gave out.
    if (lowestBurst > 0) parsed.NoteCallNumber(lowestBurst - 1);
    parsed.NumberBursts();
    run = std::move(parsed);
    return 1;
}

int ReadMixFile(const std::string& path, std::vector<std::int16_t>& samples, std::string& error) {
    std::string bytes;
    if (ReadUserFile(path, UserFileKind::RunMix, bytes, error) != UserFileStatus::Read) return 0;
    // Reads four bytes as a little-endian number whatever the host's order: 11 2B 00 00 in hex
    // gives 11025. The top byte is widened before its shift, as an int could not hold 128 << 24.
    auto u32 = [&](size_t at) {
        const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + at);
        return static_cast<std::uint32_t>(b[0] | (b[1] << 8) | (b[2] << 16)) |
               (static_cast<std::uint32_t>(b[3]) << 24);
    };
    // 44 bytes are the RIFF header (12), a plain fmt chunk (24) and the data chunk's header (8).
    if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
        error = path + ": not a WAVE file";
        return 0;
    }
    // The chunks after the RIFF header, up to the samples.
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint32_t size = u32(at + 4);
        if (bytes.compare(at, 4, "data") == 0) {
            // The smaller of the stated size and the bytes present, in whole samples: a chunk
            // stating 1000 bytes with 601 left gives 300 samples.
            const size_t count = std::min<size_t>(size, bytes.size() - at - 8) / 2;
            samples.resize(count);
            std::memcpy(samples.data(), bytes.data() + at + 8, count * 2);
            return 1;
        }
        // RIFF pads a chunk of odd size with one byte that its size leaves out: a chunk of 5 bytes
        // takes 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    error = path + ": the WAVE file holds no samples";
    return 0;
}
