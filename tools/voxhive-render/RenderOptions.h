#pragma once
// The command line of voxhive-render.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct RenderOptions {
    std::string callFolder;  // empty: the program's folder
    double seconds = 60.0;
    int stations = 4;
    int ssb = 1, qsb = 1, drift = 1, noise = 0, loop = 1, log = 1;
    std::optional<std::uint32_t> seed;  // empty: the clock
    std::string output;
    bool help = false;
};

// Returns an empty string on success, else the usage error.
std::string ParseRenderOptions(const std::vector<std::string>& args, RenderOptions& options);

extern const char* const kRenderUsage;
