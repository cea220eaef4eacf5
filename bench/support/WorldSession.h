// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The hour the world's contest benchmarks run: the perfect operator's session
// with callers from the world of contest stations, noise, QRN and QRM.

#include <cmath>
#include <string>
#include <vector>

#include "contest/ContestSettings.h"
#include "support/WaveFiles.h"

// The settings at that activity; calls gets the call files of the station
// nearby (it takes its call and its caller from them).
inline ContestSettings WorldSessionSettings(int activity, CTempFolder& calls,
                                            CTempFolder& messages) {
    std::vector<int16_t> tone(11025);
    for (const char* call : {"OH2QRM", "OH3QRM"}) {
        for (std::size_t i = 0; i < tone.size(); ++i)
            tone[i] = static_cast<int16_t>(
                6000 * std::sin((call[2] - '0') * 0.05 * static_cast<double>(i)));
        WriteWaveFile(calls.File(std::string(call) + ".WAV"), tone);
    }
    ContestSettings settings;
    settings.mycall = "N0XX";
    settings.seed = 2026;
    settings.activity = activity;
    settings.minutes = 60;
    settings.noise = true;
    settings.bands.qrnPerSecond = 0.5;
    settings.bands.qrm = true;
    settings.stations = ContestStations::kScp;
    settings.callFolder = calls.Path();
    settings.messageFolder = messages.Path();
    return settings;
}
