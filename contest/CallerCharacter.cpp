// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/CallerCharacter.h"

#include <cmath>

#include "contest/CContestRandom.h"
#include "dsp/CSsbShifter.h"

namespace {
// Draws a random offset, drift and fading for a caller, or fading alone for noise, and hands them
// to the shifter in one call. Each draw advances the shared generator, so reordering them changes
// what a given random sequence produces.
double TwoPi() {
    const double pi = std::acos(-1.0);
    return pi + pi;
}
}  // namespace

void DrawCallerCharacter(CContestRandom& random, CSsbShifter& shifter, bool ssb, bool drift,
                         bool qsb) {
    const int driftSpan = ssb ? 15 : 20;
    const double offset = random.InRange(-100, 100) * 10;
    // One draw picks the kind of drift: below 1 the wide span in steps of 100, 1 to 39 the narrow
    // one in steps of 10, otherwise none.
    const int d = random.InRange(0, 100);
    int hzPerSecond = 0;
    if (d < 1) {
        hzPerSecond = random.InRange(-10, 10) * 100;
    } else if (d < 40) {
        hzPerSecond = random.InRange(-driftSpan, driftSpan) * 10;
    }
    const int depthPercent = random.InRange(20, 100);
    const int f = random.InRange(0, 100);
    double phase = f * TwoPi() * 0.01;
    const int q = random.InRange(0, 100);
    double rate = 0;
    if (q < 10) {
        rate = random.InRange(10, 30);
    } else if (q < 95) {
        rate = random.InRange(1, 20) * 0.1;
    } else {
        phase = 0;
    }
    // Drift and depth are drawn even when switched off and zeroed only here, so neither switch
    // shifts the later draws.
    shifter.RestoreCharacter(offset, drift ? hzPerSecond : 0, qsb ? depthPercent * 0.01 : 0, phase,
                             rate);
}

void DrawNoiseFading(CContestRandom& random, CSsbShifter& shifter) {
    const int depthPercent = random.InRange(20, 100);
    const int f = random.InRange(0, 100);
    const double rate = random.InRange(1, 20) * 0.1;
    shifter.RestoreCharacter(-1100, 0, depthPercent * 0.01, f * TwoPi() * 0.01, rate);
}
