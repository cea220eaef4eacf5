// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/OptionValues.h"

#include <cerrno>
#include <cstdlib>

// Turns option text into range-checked numbers or a switch state; the parsers write their result
// only when the C library has read the whole text without an error.
bool ParseLongInRange(const std::string& text, long long lo, long long hi, long long& value) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < lo || v > hi) return false;
    value = v;
    return true;
}

bool ParseDoubleInRange(const std::string& text, double lo, double hi, double& value) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // NaN fails both comparisons, so the negated form rejects it; v < lo || v > hi would let it
    // through.
    if (errno != 0 || *end != '\0' || !(v >= lo && v <= hi)) return false;
    value = v;
    return true;
}

int SwitchOption(const std::string& arg, const char* name) {
    if (arg == std::string("--") + name) return 1;
    if (arg == std::string("--no-") + name) return 0;
    return -1;
}
