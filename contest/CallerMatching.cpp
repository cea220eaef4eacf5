// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/CallerMatching.h"

#include "training/CEditAlignment.h"

namespace {

// Matches sent text to calls in two ways: by wildcard, with a recursive matcher, and by edit
// distance over the stations present. For "K?C" against "K1ABC", the K matches, then "C" is tried
// at "1ABC", "ABC", "BC" and "C", where it fits.
bool Fits(const char* pattern, const char* text) {
    if (*pattern == '\0') return *text == '\0';
    if (*pattern == '?') {
        for (const char* t = text;; ++t) {
            if (Fits(pattern + 1, t)) return true;
            if (*t == '\0') return false;
        }
    }
    return *text == *pattern && Fits(pattern + 1, text + 1);
}

}  // namespace

bool FitsPartial(const std::string& pattern, const std::string& call) {
    return Fits(pattern.c_str(), call.c_str());
}

int AddressedStation(const std::vector<ContestStation>& stations, const std::string& text,
                     bool& corrected) {
    corrected = false;
    int best = -1;
    // One more than the largest distance accepted, so the first near station always takes the
    // first branch below and best is a valid index before any strengths are compared.
    int bestDistance = 3;
    for (std::size_t i = 0; i < stations.size(); ++i) {
        const ContestStation& s = stations[i];
        if (!s.present) continue;
        if (s.call == text) return static_cast<int>(i);
        const int d = CEditAlignment::Distance(s.call, text, 2);
        if (d > 2) continue;
        if (d < bestDistance ||
            (d == bestDistance &&
             s.signal.StrengthDb() >
                 stations[static_cast<std::size_t>(best)].signal.StrengthDb())) {
            best = static_cast<int>(i);
            bestDistance = d;
        }
    }
    corrected = best >= 0;
    return best;
}
