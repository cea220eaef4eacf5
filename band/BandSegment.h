// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The stretch of a band the contest runs on, in Hz: 20 m phone by default.

#include <cstdint>
#include <string>

struct SBandSegment {
    std::int64_t fromHz = 14150000;
    std::int64_t toHz = 14350000;

    std::int64_t WidthHz() const { return toHz - fromHz; }
    bool Contains(std::int64_t hz) const { return hz >= fromHz && hz <= toHz; }
    std::int64_t Clamp(std::int64_t hz) const {
        return hz < fromHz ? fromHz : (hz > toHz ? toHz : hz);
    }
};

// A segment from..to (Hz); refuses, with error set, one that is empty,
// reversed, narrower than 10 kHz or outside 1.8 to 54 MHz.
bool MakeBandSegment(std::int64_t fromHz, std::int64_t toHz, SBandSegment& segment,
                     std::string& error);
