// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The session's sample rate, for the callers' timing.

#include <cstdint>

constexpr int kSessionRate = 11025;
// The longest transmission of a caller: its call twice and its exchange.
constexpr int kMaxCallerTransmission = 30 * kSessionRate;

constexpr std::int64_t SessionSeconds(double s) {
    return static_cast<std::int64_t>(s * kSessionRate);
}
