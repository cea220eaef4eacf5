// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How busy a station has been: its rate when it is on, and the share of the
// contest so far it has been on. Its serial is its QSO count so far plus
// one, so serials grow with the contest's hour as on the air.

#include <cstdint>

struct StationRate {
    // QSOs an hour while on: a big station 100 to 200, a small one 5 to 30,
    // the rest between.
    double perHour = 0;
    // Of the contest's hours so far, the share it has been on (0.05 to 1).
    double onShare = 1;
    bool big = false;

    // The serial it sends at that hour of the contest (0 to 48, fractions
    // counting): at least 1.
    int SerialAt(double contestHours) const;
};

// A station's rate from three uniform draws in 0..32767: a fifth are big
// stations, two fifths small ones.
StationRate DrawStationRate(int kindDraw, int rateDraw, int shareDraw);
