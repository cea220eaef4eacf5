// SPDX-License-Identifier: GPL-3.0-or-later
#include "talk/RecordingFile.h"

#include <unistd.h>

#include <algorithm>

#include "platform/ShownText.h"
#include "platform/UserFile.h"

namespace {

// Stereo at the highest rate, for the longest recording, with its header.
constexpr std::uint64_t kMaxBytes =
    static_cast<std::uint64_t>(kMaxRecordingSeconds) * 192000 * 4 + (1u << 16);

// Little-endian, with at + 3 inside b: 80 3E 00 00 is 16000. The casts to unsigned char keep bytes
// from 0x80 up from being sign-extended over the others.
std::uint32_t U32(const std::string& b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

std::uint16_t U16(const std::string& b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      static_cast<unsigned char>(b[at + 1]) << 8);
}

}  // namespace

// Walks the chunks until the first "data" that follows a good "fmt ", passing over unknown ones.
// out is written only on success. The length in the RIFF header itself is not consulted.
int ParseRecording(const std::string& b, Recording& out, std::string& error) {
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
        error = "not a WAVE file";
        return 0;
    }
    std::size_t at = 12;
    bool bFormat = false;
    int channels = 0, rate = 0;
    while (at + 8 <= b.size()) {
        const std::string id = b.substr(at, 4);
        // Held in 64 bits, so that adding the pad byte below cannot wrap round.
        const std::uint64_t size = U32(b, at + 4);
        const std::size_t body = at + 8;
        // A chunk may claim more than the file has; it is cut to the bytes present, so a truncated
        // recording gives the sound it does hold. The loop's condition keeps the subtraction from
        // going below zero.
        const std::size_t have =
            static_cast<std::size_t>(std::min<std::uint64_t>(size, b.size() - body));
        if (id == "fmt ") {
            if (have < 16) break;
            const int format = U16(b, body);
            channels = U16(b, body + 2);
            // Capped before the cast, so a huge rate stays positive and is refused by the range
            // test below.
            rate = static_cast<int>(std::min<std::uint32_t>(U32(b, body + 4), 1u << 30));
            const int bits = U16(b, body + 14);
            // 0xFFFE: the extensible header, whose sub-format is then PCM.
            const bool pcm =
                format == 1 || (format == 0xFFFE && have >= 26 && U16(b, body + 24) == 1);
            if (!pcm || bits != 16 || channels < 1 || channels > 2) {
                error = "not 16-bit PCM, mono or stereo";
                return 0;
            }
            if (rate < 8000 || rate > 192000) {
                error = "its rate of " + std::to_string(rate) + " Hz is not 8000 to 192000 Hz";
                return 0;
            }
            bFormat = true;
        } else if (id == "data") {
            if (!bFormat) break;
            // Whole frames only: 10 bytes of stereo make 2 frames, and the odd 2 bytes are left.
            // At 48000 Hz the limit is 1440000 frames.
            const std::size_t frames =
                std::min<std::size_t>(have / (2 * static_cast<std::size_t>(channels)),
                                      static_cast<std::size_t>(rate) * kMaxRecordingSeconds);
            Recording r;
            r.rate = rate;
            r.samples.resize(frames);
            for (std::size_t i = 0; i < frames; ++i) {
                const std::size_t p = body + i * 2 * static_cast<std::size_t>(channels);
                int v = static_cast<std::int16_t>(U16(b, p));
                // The sum is made in int, where two samples cannot overflow: 30000 and 20000 give
                // 25000.
                if (channels == 2) v = (v + static_cast<std::int16_t>(U16(b, p + 2))) / 2;
                r.samples[i] = static_cast<std::int16_t>(v);
            }
            out = std::move(r);
            return 1;
        }
        // Chunks are padded to an even length, so one of 5 bytes takes 6. A size past the end puts
        // at beyond the file and ends the loop.
        at = body + static_cast<std::size_t>(std::min<std::uint64_t>(size + (size & 1u), b.size()));
    }
    error = bFormat ? "no sound in it" : "no format in it";
    return 0;
}

int ReadRecording(const std::string& path, Recording& out, std::string& error) {
    std::uint64_t size = 0;
    const int fd = OpenUserFile(path, size, error);
    if (fd < 0) return 0;
    // However large the file, no more than kMaxBytes, 23105536, is allocated and read.
    std::string bytes(static_cast<std::size_t>(std::min(size, kMaxBytes)), '\0');
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = read(fd, bytes.data() + got, bytes.size() - got);
        // A read may give less than asked, so it is repeated; an end or an error stops it. The
        // resize then drops the unfilled zeros, and the parser sees only bytes that were read.
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    close(fd);
    bytes.resize(got);
    if (ParseRecording(bytes, out, error)) return 1;
    // The parser knows no path, so it is put in front here; an error from opening is passed on as
    // it came.
    error = ShownText(path, 200) + ": " + error;
    return 0;
}
