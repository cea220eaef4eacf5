// SPDX-License-Identifier: GPL-3.0-or-later
#include "bands/BandSettings.h"

#include <cerrno>
#include <cstdlib>

namespace {
// Turns option text into checked settings and returns 1 or 0. Outputs are written only on success,
// so a caller's earlier value survives bad text. The flutter words are compared with the names
// that the reverse function gives, which keeps both directions in step.
int ParsePositive(const std::string& text, double limit, double& value) {
    if (text.empty()) return 0;
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // The whole text must be a number: with a limit of 20, "20" passes while "20.5" and "5x" fail.
    // Writing !(v > 0) also turns away NaN, for which v <= 0 would be false.
    if (errno != 0 || *end != '\0' || !(v > 0) || v > limit) return 0;
    value = v;
    return 1;
}
}  // namespace

int ParseFlutter(const std::string& text, BandSettings::Flutter& flutter) {
    using F = BandSettings::Flutter;
    for (F f : {F::kNone, F::kFew, F::kAll}) {
        if (text == FlutterName(f)) {
            flutter = f;
            return 1;
        }
    }
    return 0;
}

const char* FlutterName(BandSettings::Flutter flutter) {
    switch (flutter) {
        case BandSettings::Flutter::kFew:
            return "few";
        case BandSettings::Flutter::kAll:
            return "all";
        default:
            return "none";
    }
}

int ParseCrashRate(const std::string& text, double& perSecond) {
    return ParsePositive(text, BandSettings::kMaxCrashesPerSecond, perSecond);
}

int ParseStrengthSpan(const std::string& text, double& spanDb) {
    return ParsePositive(text, BandSettings::kMaxStrengthSpanDb, spanDb);
}
