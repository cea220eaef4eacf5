// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The generator streams of the band conditions: each stage (and each slot
// within one) draws from its own, so none shifts another's draws (the
// static crashes keep a stream of their own inside).

#include <cstdint>

constexpr std::uint64_t kQrmStream = 2;
constexpr std::uint64_t kFlutterStream = 100;   // plus the slot
constexpr std::uint64_t kStrengthStream = 200;  // plus the slot
