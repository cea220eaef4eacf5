// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The noise channel's tone before the effects: a sine that hops to a new
// frequency every 25 samples, its phase starting at 0 with every burst.

constexpr int kNoiseHopSamples = 25;

// Samples a..b-1 of a burst into x, with hops[k] the frequency drawn for
// samples 25k..25k+24 (before the 6.28 scaling) and level the peak.
void NoiseTone(const int* hops, double level, double* x, int a, int b);
