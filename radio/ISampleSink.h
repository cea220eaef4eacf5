// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a radio's sound goes: a plain output that takes samples in order.

#include <cstddef>
#include <cstdint>

class ISampleSink {
public:
    virtual ~ISampleSink() = default;
    virtual void Write(const std::int16_t* samples, std::size_t n) = 0;
};
