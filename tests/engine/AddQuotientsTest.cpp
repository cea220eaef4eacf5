// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/AddQuotients.h"

namespace {

// Every 16-bit sample, every divisor a run can have and the edges of the fast
// form, against integer division and a wrapping add, onto varied blocks.
TEST(AddQuotients, EqualsIntegerDivisionForEverySampleAndDivisor) {
    std::vector<std::int16_t> in(65536);
    for (int x = -32768; x <= 32767; ++x) in[x + 32768] = static_cast<std::int16_t>(x);
    std::vector<std::int16_t> base(in.size());
    for (size_t k = 0; k < base.size(); ++k)
        base[k] = static_cast<std::int16_t>(static_cast<std::uint16_t>(k * 40503u));
    for (int divisor : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 97, 255, 256, 257, 1000, 40000}) {
        std::vector<std::int16_t> out = base;
        // In pieces of every length a block can have, so the eight-wide
        // steps and the rest after them are both met.
        const int size = static_cast<int>(in.size());
        for (int at = 0, length = 1; at < size; at += length, length = length % 64 + 1)
            AddQuotients(out.data() + at, in.data() + at, std::min(length, size - at), divisor);
        for (size_t k = 0; k < in.size(); ++k) {
            const int quotient = static_cast<int>(in[k]) / divisor;
            const auto expected = static_cast<std::int16_t>(static_cast<std::uint16_t>(base[k]) +
                                                            static_cast<std::uint16_t>(quotient));
            ASSERT_EQ(out[k], expected) << "sample " << in[k] << " divisor " << divisor;
        }
    }
}

}  // namespace
