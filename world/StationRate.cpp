// SPDX-License-Identifier: GPL-3.0-or-later
#include "world/StationRate.h"

#include <algorithm>
#include <cmath>

// Draws how busy a station is and works out its serial from that: 60 an hour, on for half of 10
// hours, gives 301.
int StationRate::SerialAt(double contestHours) const {
    const double hours = std::max(0.0, contestHours) * onShare;
    const double count = std::floor(perHour * hours);
    // Capped before the cast, so the highest serial is 99999.
    return 1 + static_cast<int>(std::min(count, 99998.0));
}

StationRate DrawStationRate(int kindDraw, int rateDraw, int shareDraw) {
    const double u = rateDraw / 32767.0;
    StationRate r;
    // 0 is big, 1 and 2 small, 3 and 4 between.
    const int kind = kindDraw % 5;
    if (kind == 0) {
        r.big = true;
        r.perHour = 100 + 100 * u;
        r.onShare = 0.6 + 0.4 * (shareDraw / 32767.0);
    } else if (kind <= 2) {
        r.perHour = 5 + 25 * u;
        r.onShare = 0.05 + 0.95 * (shareDraw / 32767.0);
    } else {
        r.perHour = 30 + 70 * u;
        r.onShare = 0.2 + 0.8 * (shareDraw / 32767.0);
    }
    return r;
}
