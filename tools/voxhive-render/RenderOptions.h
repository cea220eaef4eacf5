// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line of voxhive-render.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bands/BandSettings.h"
#include "engine/CPileupRenderer.h"

struct RenderOptions {
    PileupRenderSettings settings;      // its seed is set from seed below
    std::optional<std::uint32_t> seed;  // empty: the clock
    bool help = false;
    bool version = false;
    std::optional<bool> progress;  // empty: when standard error is a terminal
    std::string stems;             // a folder for each sound on its own; empty: none
    BandSettings bands;            // every condition off unless asked for
};

// Returns an empty string on success, else the usage error.
std::string ParseRenderOptions(const std::vector<std::string>& args, RenderOptions& options);

extern const char* const kRenderUsage;
