// SPDX-License-Identifier: GPL-3.0-or-later
#include "dsp/StationCharacter.h"

#include "dsp/CSsbShifter.h"
#include "dsp/Random.h"

void DrawStationCharacter(CSsbShifter& shifter, int driftSpan) {
    const int o = RandomInRange(-100, 100);
    shifter.SetOffset(o * 10);

    const int d = RandomInRange(0, 100);
    int drift = 0;
    if (d < 1) {
        // The rare wild drifter.
        drift = RandomInRange(-10, 10) * 100;
    } else if (d < 40) {
        drift = RandomInRange(-driftSpan, driftSpan) * 10;
    }
    // Drawn whatever the options: they change what is stored, not the draws.
    shifter.SetDrift(drift);

    shifter.SetFading(RandomInRange(20, 100));
}
