// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An output into an array, from its start on.

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "radio/ISampleSink.h"

class CArraySink : public ISampleSink {
public:
    explicit CArraySink(std::int16_t* to) : m_pTo(to) {}
    void Write(const std::int16_t* samples, std::size_t n) override {
        m_pTo = std::copy(samples, samples + n, m_pTo);
    }

private:
    std::int16_t* m_pTo;
};
