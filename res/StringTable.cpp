// SPDX-License-Identifier: GPL-3.0-or-later
#include "res/StringTable.h"

#include <cstring>
#include <map>

#include "res/Resource.h"

namespace {
// Built on the first call and kept until the program ends, so the order in which files initialise
// their statics does not matter. The values point at string literals, so the pointers
// LoadStringText returns stay valid and are not to be freed.
const std::map<unsigned, const char*>& Table() {
    static const std::map<unsigned, const char*> table = {
        {IDS_ABOUTBOX, "&About Voxhive..."},
        {IDS_MMIO_ERROR, "MultiMedia I/O Error"},
        {IDS_CANNOT_OPEN, "Cannot open file."},
        {IDS_NOT_WAVE, "Not a WAVE file."},
        {IDS_CORRUPTED, "File is corrupted."},
        {IDS_CANNOT_READ_FMT, "Cannot read FMT chunk."},
        {IDS_WRONG_FORMAT, "File must be an 16-bit mono PCM WAVE file."},
        {IDS_NO_DATA, "File contains no WAVE data."},
        {IDS_CANNOT_READ_DATA, "Cannot read DATA chunk."},
        {IDS_NOTHING_RECORDED,
         "The recording holds no sound, so it was not saved. Check the sound input and record "
         "again."},
    };
    return table;
}
}  // namespace

const char* LoadStringText(unsigned id) {
    auto it = Table().find(id);
    return it == Table().end() ? "" : it->second;
}

int LoadStringA(unsigned id, char* buffer, int size) {
    // With no room even for the ending zero, buffer is left untouched.
    if (size <= 0) return 0;
    const char* text = LoadStringText(id);
    int n = static_cast<int>(std::strlen(text));
    // Leaves room for the ending zero: with size 8, "Cannot open file." is cut to its first 7
    // characters and 7 is returned.
    if (n > size - 1) n = size - 1;
    std::memcpy(buffer, text, n);
    buffer[n] = '\0';
    return n;
}
