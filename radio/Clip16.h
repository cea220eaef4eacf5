// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A mixed sample as a 16-bit one: held at the ends of the range, cut toward
// zero inside it.

#include <cstdint>

inline std::int16_t Clip16(double y) {
    if (y > 32767) return 32767;
    if (y < -32768) return -32768;
    return static_cast<std::int16_t>(y);
}
