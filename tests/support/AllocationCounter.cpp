// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {
// Replaces global operator new and delete with malloc and free, counting requests per thread,
// failed ones included; deletes leave the count alone.
thread_local std::uint64_t t_allocations = 0;
}

std::uint64_t AllocationsOnThisThread() { return t_allocations; }

void* operator new(std::size_t size) {
    ++t_allocations;
    // malloc(0) may return null, which would pass for exhausted memory here.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++t_allocations;
    return std::malloc(size ? size : 1);
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
