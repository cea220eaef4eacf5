// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A session of both with the world's stations, over empty call and message
// folders.

#include <cstdint>

#include "contest/ContestSettings.h"
#include "support/WaveFiles.h"

inline ContestSettings BothSettings(const CTempFolder& calls, const CTempFolder& messages,
                                    std::uint32_t seed, int activity, double minutes) {
    ContestSettings settings;
    settings.mycall = "N0XX";
    settings.seed = seed;
    settings.activity = activity;
    settings.minutes = minutes;
    settings.mode = ContestMode::kBoth;
    settings.stations = ContestStations::kScp;
    settings.callFolder = calls.Path();
    settings.messageFolder = messages.Path();
    return settings;
}
