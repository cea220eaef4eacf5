// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The mixer's inner step: each sample divided by the run's divisor (the
// quotient cut toward zero, as integer division cuts it) and added to the
// block with a 16-bit add that wraps.

#include <cstdint>

void AddQuotients(std::int16_t* out, const std::int16_t* in, int n, int divisor);
