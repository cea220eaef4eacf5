// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads a call file: a RIFF WAVE file of 16-bit mono PCM at 11025 samples per
// second, up to its first ten seconds of data, into the one program-wide read
// buffer. Whoever holds the loader lock owns the buffer.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/WinTypes.h"

// The most data read from one file: ten seconds of 11025 Hz 16-bit mono.
constexpr unsigned kMaxWaveBytes = 220500;

// Valid until the next read by either variant.
extern short g_readBuffer[kMaxWaveBytes / 2];

// Reads fileName into g_readBuffer. On success stores the buffer's address and
// the number of bytes read (1..kMaxWaveBytes, possibly odd) and returns 1. On
// failure shows what is wrong, owned by owner, and returns 0 without touching
// samples or byteCount.
int ReadWaveFile(HWND owner, const char* fileName, short** samples, unsigned* byteCount);

// The same checks without any message; owner is not used.
int ReadWaveFileQuiet(HWND owner, const char* fileName, short** samples, unsigned* byteCount);

// The same checks into a buffer of the caller's, so it may run beside the
// producers: the samples a producer would take from the file (an odd last
// byte dropped).
bool ReadCallSamples(const std::string& path, std::vector<std::int16_t>& samples);

// Shows the string stringId under the caption string 1000 with the warning
// icon; returns when the box is closed.
void ShowWaveError(HWND owner, int stringId);
