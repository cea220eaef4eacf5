// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/AddQuotients.h"

#include <cstring>

#include "dsp/LaneVector.h"

namespace {

// Integer division is the mixer's dearest step. For |x| <= 2^15 and a
// divisor d <= 2^8, the float quotient is the exact one rounded by at most
// half a unit in its last place (2^-9 at most), while an inexact quotient lies
// at least 1/d >= 2^-8 from every integer: cutting the float quotient toward
// zero gives the integer quotient, eight samples at a time.
constexpr int kLargestFloatDivisor = 256;

typedef float Float8 __attribute__((vector_size(32)));
typedef int Int8 __attribute__((vector_size(32)));
typedef short Short8 __attribute__((vector_size(16)));
typedef unsigned short Wrap8 __attribute__((vector_size(16)));

std::int16_t Wrapped(std::int16_t a, int b) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(a) + static_cast<std::uint16_t>(b));
}

VOXHIVE_WIDE_LOOP
void AddFloatQuotients(std::int16_t* out, const std::int16_t* in, int n, int divisor) {
    const float d = static_cast<float>(divisor);
    const Float8 d8 = {d, d, d, d, d, d, d, d};
    int k = 0;
    for (; k + 8 <= n; k += 8) {
        Short8 x;
        Wrap8 sum;
        std::memcpy(&x, in + k, sizeof x);
        std::memcpy(&sum, out + k, sizeof sum);
        const Int8 q = __builtin_convertvector(__builtin_convertvector(x, Float8) / d8, Int8);
        sum += reinterpret_cast<Wrap8>(__builtin_convertvector(q, Short8));
        std::memcpy(out + k, &sum, sizeof sum);
    }
    for (; k < n; ++k) out[k] = Wrapped(out[k], static_cast<int>(static_cast<float>(in[k]) / d));
}

}  // namespace

void AddQuotients(std::int16_t* out, const std::int16_t* in, int n, int divisor) {
    if (divisor == 1) {
        for (int k = 0; k < n; ++k) out[k] = Wrapped(out[k], in[k]);
    } else if (divisor > 1 && divisor <= kLargestFloatDivisor) {
        AddFloatQuotients(out, in, n, divisor);
    } else {
        for (int k = 0; k < n; ++k) out[k] = Wrapped(out[k], static_cast<int>(in[k]) / divisor);
    }
}
