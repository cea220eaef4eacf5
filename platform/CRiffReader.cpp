// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/CRiffReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>

namespace {
constexpr std::uint32_t kRiffId = MakeFourCC("RIFF");

std::uint32_t LittleEndian32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
}  // namespace

CRiffReader::~CRiffReader() { Close(); }

int CRiffReader::Open(const char* path) {
    Close();
    if (!path) return 0;
    // Only an ordinary file: a directory would open and then fail every read,
    // and a pipe or device could block or never end. O_NONBLOCK keeps the open
    // itself from waiting on a pipe.
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return 0;
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        close(fd);
        return 0;
    }
    m_pFile = fdopen(fd, "rb");
    if (!m_pFile) {
        close(fd);
        return 0;
    }
    m_nPos = 0;
    return 1;
}

void CRiffReader::Close() {
    if (m_pFile) std::fclose(m_pFile);
    m_pFile = nullptr;
    m_nPos = 0;
}

int CRiffReader::Seek(std::uint64_t position) {
    if (!m_pFile) return 0;
    // A position the C library cannot express lies past the end of any file.
    if (position > static_cast<std::uint64_t>(LLONG_MAX)) return 0;
    if (fseeko(m_pFile, static_cast<off_t>(position), SEEK_SET) != 0) return 0;
    m_nPos = position;
    return 1;
}

int CRiffReader::ReadHeader(RiffChunk* out) {
    unsigned char header[8];
    if (Read(header, sizeof header) != sizeof header) return 0;
    out->id = LittleEndian32(header);
    out->size = LittleEndian32(header + 4);
    out->formType = 0;
    out->dataOffset = m_nPos;
    return 1;
}

int CRiffReader::FindRiff(std::uint32_t formType, RiffChunk* out) {
    if (!Seek(0)) return 0;
    // Each pass moves at least one header forward, and a short read ends it.
    for (;;) {
        RiffChunk chunk;
        if (!ReadHeader(&chunk)) return 0;
        if (chunk.id == kRiffId) {
            unsigned char type[4];
            if (Read(type, sizeof type) != sizeof type) return 0;
            chunk.formType = LittleEndian32(type);
            if (chunk.formType == formType) {
                *out = chunk;
                return 1;
            }
        }
        if (!Seek(chunk.End())) return 0;
    }
}

int CRiffReader::FindChunk(std::uint32_t id, const RiffChunk& parent, RiffChunk* out) {
    if (!m_pFile) return 0;
    const std::uint64_t parentEnd = parent.dataOffset + parent.size;
    // Children of a form start after its type; never search before them.
    const std::uint64_t firstChild = parent.dataOffset + (parent.formType ? 4u : 0u);
    std::uint64_t pos = m_nPos < firstChild ? firstChild : m_nPos;
    while (pos + 8 <= parentEnd) {
        if (!Seek(pos)) return 0;
        RiffChunk chunk;
        if (!ReadHeader(&chunk)) return 0;
        if (chunk.id == id) {
            *out = chunk;
            return 1;
        }
        pos = chunk.End();
    }
    return 0;
}

int CRiffReader::Ascend(const RiffChunk& chunk) { return Seek(chunk.End()); }

size_t CRiffReader::Read(void* buffer, size_t count) {
    if (!m_pFile || count == 0) return 0;
    const size_t got = std::fread(buffer, 1, count, m_pFile);
    m_nPos += got;
    return got;
}
