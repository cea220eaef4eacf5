// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads the chunk structure of a RIFF file: find the RIFF form of a type, find
// a chunk by id inside a parent, move past a chunk, plain reads. Every size in
// the file is untrusted: positions are 64-bit, a search never goes past its
// parent's end or the end of the file, and every step moves forward, so no
// file can make a search loop or a read overrun.

#include <cstddef>
#include <cstdint>
#include <cstdio>

struct RiffChunk {
    std::uint32_t id = 0;          // four characters, first one in the low byte
    std::uint32_t size = 0;        // as the file states it
    std::uint32_t formType = 0;    // RIFF and LIST chunks only
    std::uint64_t dataOffset = 0;  // file position of the body (after id and size)

    // Position just past the body and its pad byte.
    std::uint64_t End() const { return dataOffset + size + (size & 1u); }
};

constexpr std::uint32_t MakeFourCC(const char (&id)[5]) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(id[0])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(id[1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(id[2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(id[3])) << 24;
}

class CRiffReader {
public:
    CRiffReader() = default;
    ~CRiffReader();
    CRiffReader(const CRiffReader&) = delete;
    CRiffReader& operator=(const CRiffReader&) = delete;

    // Opens the file for buffered reading; 1 on success.
    int Open(const char* path);
    void Close();
    bool IsOpen() const { return m_pFile != nullptr; }

    // From the start of the file, finds the top-level RIFF chunk of the given
    // form type, skipping every other top-level chunk whole. On success the
    // position is the form's first child chunk. 1 when found.
    int FindRiff(std::uint32_t formType, RiffChunk* out);

    // From the current position, finds the chunk with the given id among the
    // children of parent, skipping others whole. A chunk whose header does not
    // lie wholly inside the parent is not looked at. On success the position is
    // the start of the found chunk's body. 1 when found.
    int FindChunk(std::uint32_t id, const RiffChunk& parent, RiffChunk* out);

    // Moves to the end of the chunk, past its pad byte. 1 on success.
    int Ascend(const RiffChunk& chunk);

    // Plain read from the current position, not bounded by any chunk. Returns
    // the number of bytes read.
    size_t Read(void* buffer, size_t count);

private:
    int Seek(std::uint64_t position);
    // Reads one 8-byte chunk header at the current position.
    int ReadHeader(RiffChunk* out);

    std::FILE* m_pFile = nullptr;
    std::uint64_t m_nPos = 0;
};
