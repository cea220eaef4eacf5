// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for the WAVE reader: any file must end in success with
// 1..220500 bytes or in one of the reader's messages, never in a crash, a hang
// or a read outside a buffer. Both variants must agree.

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "library/WaveReader.h"
#include "res/Resource.h"

namespace {
int g_nMessages = 0;
int g_nLastMessage = 0;

std::string g_path;
int g_fd = -1;
long g_nInputs = 0;
long g_nCapped = 0;

void AtExit() {
    if (g_fd >= 0) close(g_fd);
    if (!g_path.empty()) unlink(g_path.c_str());
    std::fprintf(stderr, "WaveReaderFuzz: %ld inputs, %ld read up to the cap\n", g_nInputs,
                 g_nCapped);
}

bool IsReaderMessage(int id) {
    switch (id) {
        case IDS_CANNOT_OPEN:
        case IDS_NOT_WAVE:
        case IDS_CORRUPTED:
        case IDS_CANNOT_READ_FMT:
        case IDS_WRONG_FORMAT:
        case IDS_NO_DATA:
        case IDS_CANNOT_READ_DATA:
            return true;
        default:
            return false;
    }
}
}  // namespace

// The fuzz build has no window system: messages are only counted.
void ShowWaveError(HWND, int stringId) {
    ++g_nMessages;
    g_nLastMessage = stringId;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* folder = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    g_path = std::string(folder) + "/voxhive-fuzz-XXXXXX";
    g_fd = mkstemp(g_path.data());
    if (g_fd < 0) std::abort();
    std::atexit(AtExit);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ++g_nInputs;
    if (ftruncate(g_fd, 0) != 0) std::abort();
    size_t written = 0;
    while (written < size) {
        const ssize_t n = pwrite(g_fd, data + written, size - written, static_cast<off_t>(written));
        if (n <= 0) std::abort();
        written += static_cast<size_t>(n);
    }

    short sentinel = 0;
    short* samples = &sentinel;
    unsigned bytes = 0xDEADBEEF;
    const int quiet = ReadWaveFileQuiet(nullptr, g_path.c_str(), &samples, &bytes);
    if (quiet) {
        if (samples != g_readBuffer || bytes < 1 || bytes > kMaxWaveBytes) std::abort();
        // Touch the last sample handed out so the sanitizer sees any overrun.
        volatile short last = samples[(bytes - 1) / 2];
        (void)last;
        if (bytes == kMaxWaveBytes) ++g_nCapped;
    } else if (samples != &sentinel || bytes != 0xDEADBEEF) {
        std::abort();
    }

    g_nMessages = 0;
    g_nLastMessage = 0;
    short* loudSamples = &sentinel;
    unsigned loudBytes = 0xDEADBEEF;
    const int loud = ReadWaveFile(nullptr, g_path.c_str(), &loudSamples, &loudBytes);
    if (loud != quiet) std::abort();
    if (loud && (g_nMessages != 0 || loudBytes != bytes)) std::abort();
    if (!loud && (g_nMessages != 1 || !IsReaderMessage(g_nLastMessage))) std::abort();
    return 0;
}
