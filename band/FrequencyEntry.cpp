// SPDX-License-Identifier: GPL-3.0-or-later
#include "band/FrequencyEntry.h"

namespace {
// Turns typed text into whole Hz. A first pass over the trimmed text leaves anything but digits
// and points to the call field; a second gathers the digits before and after the point as
// integers, so nothing is rounded. The unit is then chosen, the fraction scaled and the limits,
// both inclusive, checked. hz is written only on success.
constexpr std::int64_t kLowestHz = 1800000;
constexpr std::int64_t kHighestHz = 54000000;
}  // namespace

EFrequencyEntry ParseTypedFrequency(const std::string& text, std::int64_t& hz, std::string& error) {
    size_t b = 0, e = text.size();
    while (b < e && text[b] == ' ') ++b;
    while (e > b && text[e - 1] == ' ') --e;
    if (b == e) return EFrequencyEntry::NotFrequency;
    for (size_t i = b; i < e; ++i) {
        const char c = text[i];
        if (!(c >= '0' && c <= '9') && c != '.') return EFrequencyEntry::NotFrequency;
    }
    // Digits and points only: meant as a frequency, so anything wrong is refused.
    std::int64_t whole = 0;
    std::int64_t fraction = 0;
    int fractionDigits = 0;
    int points = 0;
    int wholeDigits = 0;
    for (size_t i = b; i < e; ++i) {
        const char c = text[i];
        if (c == '.') {
            ++points;
            continue;
        }
        if (points == 0) {
            // Five digits reach 99999 kHz, enough for the upper limit, and keep the sums far from
            // overflow.
            if (++wholeDigits > 5) {
                error = "\"" + text.substr(b, e - b) + "\" is too long for a frequency in kHz";
                return EFrequencyEntry::Refused;
            }
            whole = whole * 10 + (c - '0');
        } else {
            if (++fractionDigits > 6) {
                error = "\"" + text.substr(b, e - b) + "\" has too many decimals";
                return EFrequencyEntry::Refused;
            }
            fraction = fraction * 10 + (c - '0');
        }
    }
    // Catches "14.205.5", and also "." and ".5", which have no whole part.
    if (points > 1 || wholeDigits == 0) {
        error = "\"" + text.substr(b, e - b) + "\" is not a frequency";
        return EFrequencyEntry::Refused;
    }
    // MHz below 100 with a point, kHz otherwise; the fraction to Hz.
    const bool mhz = points == 1 && whole < 100;
    const int fractionScale = mhz ? 6 : 3;
    if (fractionDigits > fractionScale) {
        error = "\"" + text.substr(b, e - b) + "\" is finer than 1 Hz";
        return EFrequencyEntry::Refused;
    }
    std::int64_t fractionHz = fraction;
    // Pads the fraction to Hz: "14.205" has 3 of 6 digits, so 205 becomes 205000 and the value
    // 14205000; in "14205.5" the 5 becomes 500.
    for (int i = fractionDigits; i < fractionScale; ++i) fractionHz *= 10;
    const std::int64_t value = whole * (mhz ? 1000000 : 1000) + fractionHz;
    // "14" without a point counts as kHz, so its 14000 Hz is refused here.
    if (value < kLowestHz || value > kHighestHz) {
        error = "\"" + text.substr(b, e - b) + "\" is outside 1800 to 54000 kHz";
        return EFrequencyEntry::Refused;
    }
    hz = value;
    error.clear();
    return EFrequencyEntry::Frequency;
}
