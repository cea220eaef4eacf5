// SPDX-License-Identifier: GPL-3.0-or-later
#include "dsp/NoiseTone.h"

#include <cmath>

void NoiseTone(const int* hops, double level, double* x, int a, int b) {
    for (int i = a; i < b; ++i) {
        // 6.28 rather than 2 pi, and the phase is not carried between hops.
        const double w = hops[i / kNoiseHopSamples] * 6.28;
        x[i] = level * std::sin(i * w * (1.0 / 11025));
    }
}
