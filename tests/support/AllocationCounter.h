// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Counts the allocations made through operator new on the calling thread, so
// a test can show that a path allocates nothing.

#include <cstdint>

std::uint64_t AllocationsOnThisThread();
