// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/WaveReader.h"

#include <bit>
#include <cstdint>

#include "platform/CRiffReader.h"
#include "res/Resource.h"

// The public readers all go through ReadWave, which finds the WAVE form, checks its "fmt " chunk
// and copies the "data" chunk into the buffer it is handed. The order matters, since each chunk
// search starts where the step before left the file position. ReadWaveFile and ReadWaveFileQuiet
// share g_readBuffer, so a second read overwrites the first one's samples; ReadCallSamples passes
// its own vector.
short g_readBuffer[kMaxWaveBytes / 2];

namespace {
constexpr std::uint32_t kWave = MakeFourCC("WAVE");
constexpr std::uint32_t kFmt = MakeFourCC("fmt ");
constexpr std::uint32_t kData = MakeFourCC("data");

unsigned Le16(const unsigned char* p) { return p[0] | (p[1] << 8u); }
std::uint32_t Le32(const unsigned char* p) {
    return static_cast<std::uint32_t>(Le16(p)) | static_cast<std::uint32_t>(Le16(p + 2)) << 16;
}

// Both variants. A failure's message comes before the file is closed.
int ReadWave(HWND owner, bool showErrors, const char* fileName, short* buffer, short** samples,
             unsigned* byteCount) {
    CRiffReader file;
    auto fail = [&](int errorId) {
        if (showErrors) ShowWaveError(owner, errorId);
        file.Close();
        return 0;
    };
    if (!file.Open(fileName)) return fail(IDS_CANNOT_OPEN);
    RiffChunk form;
    if (!file.FindRiff(kWave, &form)) return fail(IDS_NOT_WAVE);
    RiffChunk fmt;
    if (!file.FindChunk(kFmt, form, &fmt)) return fail(IDS_CORRUPTED);
    // Sixteen bytes whatever the chunk's size: a short "fmt " chunk borrows
    // the bytes after it, which files written that way rely on.
    unsigned char format[16];
    // Ascend goes by the chunk's stated size, not by the sixteen bytes read, so after an 18-byte
    // "fmt " chunk the next search still starts at a chunk header.
    if (file.Read(format, sizeof format) != sizeof format || !file.Ascend(fmt))
        return fail(IDS_CANNOT_READ_FMT);
    if (Le16(format) != 1 || Le16(format + 2) != 1 || Le16(format + 14) != 16 ||
        Le32(format + 4) != 11025)
        return fail(IDS_WRONG_FORMAT);
    RiffChunk data;
    if (!file.FindChunk(kData, form, &data)) return fail(IDS_CORRUPTED);
    unsigned n = data.size;
    // Caps the read at the buffer's size: a chunk of 300000 bytes gives 220500, while 220499 stays
    // as it is, odd count included.
    if (n > kMaxWaveBytes - 1) n = kMaxWaveBytes;
    if (n == 0) return fail(IDS_NO_DATA);
    // A chunk that states more bytes than the file holds fails here, with the buffer partly
    // overwritten but samples and byteCount untouched.
    if (file.Read(buffer, n) != n) return fail(IDS_CANNOT_READ_DATA);
    if constexpr (std::endian::native == std::endian::big) {
        for (unsigned i = 0; i < n / 2; ++i) {
            const auto v = static_cast<std::uint16_t>(buffer[i]);
            buffer[i] = static_cast<short>(static_cast<std::uint16_t>(v << 8 | v >> 8));
        }
    }
    file.Close();
    *samples = buffer;
    *byteCount = n;
    return 1;
}
}  // namespace

int ReadWaveFile(HWND owner, const char* fileName, short** samples, unsigned* byteCount) {
    return ReadWave(owner, true, fileName, g_readBuffer, samples, byteCount);
}

int ReadWaveFileQuiet(HWND owner, const char* fileName, short** samples, unsigned* byteCount) {
    return ReadWave(owner, false, fileName, g_readBuffer, samples, byteCount);
}

bool ReadCallSamples(const std::string& path, std::vector<std::int16_t>& samples) {
    // Sized for the largest read before the length is known; a failed read leaves the vector at
    // this size.
    samples.resize(kMaxWaveBytes / 2 + 1);
    short* read = nullptr;
    unsigned bytes = 0;
    if (!ReadWave(nullptr, false, path.c_str(), samples.data(), &read, &bytes)) return false;
    // The samples only, not room for ten seconds: a contest holds thousands.
    samples.resize(bytes / 2);
    samples.shrink_to_fit();
    return true;
}
