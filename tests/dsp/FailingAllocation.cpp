// SPDX-License-Identifier: GPL-3.0-or-later
#include "dsp/FailingAllocation.h"

#include <cstddef>
#include <new>

namespace {
thread_local int t_failCountdown = 0;
}

void FailNothrowArrayAllocation(int n) { t_failCountdown = n; }

// Replaces the library's form, which is the same apart from the countdown.
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    if (t_failCountdown > 0 && --t_failCountdown == 0) return nullptr;
    try {
        return ::operator new[](size);
    } catch (...) {
        return nullptr;
    }
}
