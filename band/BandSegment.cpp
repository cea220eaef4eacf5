// SPDX-License-Identifier: GPL-3.0-or-later
#include "band/BandSegment.h"

namespace {
// Checks a contest band's edges and fills in the segment only when they pass every test; a refusal
// leaves segment as it was and puts the reason in error.
constexpr std::int64_t kLowestHz = 1800000;
constexpr std::int64_t kHighestHz = 54000000;
constexpr std::int64_t kNarrowestHz = 10000;
}  // namespace

bool MakeBandSegment(std::int64_t fromHz, std::int64_t toHz, SBandSegment& segment,
                     std::string& error) {
    if (fromHz < kLowestHz || toHz > kHighestHz) {
        error = "the band must lie between 1.8 and 54 MHz";
        return false;
    }
    if (toHz <= fromHz) {
        error = "the band's upper edge must be above its lower edge";
        return false;
    }
    // Exactly 10 kHz passes: 14150000 to 14160000 is accepted, 14150000 to 14159999 is not.
    if (toHz - fromHz < kNarrowestHz) {
        error = "the band must be at least 10 kHz wide";
        return false;
    }
    segment.fromHz = fromHz;
    segment.toHz = toHz;
    error.clear();
    return true;
}
