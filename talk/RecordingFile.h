// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The operator's recording of what he says: a RIFF WAVE file of 16-bit PCM,
// mono or stereo (the channels mixed), at any rate the resampler takes. Every
// size in the file is untrusted; at most kMaxRecordingSeconds are read.

#include <cstdint>
#include <string>
#include <vector>

struct Recording {
    int rate = 0;
    std::vector<std::int16_t> samples;  // mono
};

constexpr int kMaxRecordingSeconds = 30;

// The WAVE file's bytes read as a recording: 1 on success; 0 with error set.
int ParseRecording(const std::string& bytes, Recording& out, std::string& error);

// The file at path, opened as the user's (a regular file, never waiting):
// 1 on success; 0 with error "PATH: why".
int ReadRecording(const std::string& path, Recording& out, std::string& error);
