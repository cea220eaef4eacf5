// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A sound of the band itself at the radio's input, beside what is on the air
// (noise, static crashes, a station nearby).

#include <cstddef>
#include <cstdint>

class IBandSound {
public:
    virtual ~IBandSound() = default;
    // Before the input is clipped: added to the mix of the air's signals,
    // n samples from sample now.
    virtual void AddToMix(double* mix, std::int64_t now, std::size_t n) {
        (void)mix, (void)now, (void)n;
    }
    // After: added to the input's block of n samples.
    virtual void AddToBlock(std::int16_t* block, int n) { (void)block, (void)n; }
};
