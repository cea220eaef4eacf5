// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A fresh station character for one call: offset, drift and fading drawn from
// the shared generator into the call's shifter, in five, six or seven draws.

class CSsbShifter;

// driftSpan bounds the common drift class at +-driftSpan * 10 Hz per second.
void DrawStationCharacter(CSsbShifter& shifter, int driftSpan);
