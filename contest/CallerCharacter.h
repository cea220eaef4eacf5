// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A caller's station character, drawn as the pileup draws a station's
// (offset, drift, fading, with the same draws and the same values) but from
// the session's own generator and switches.

class CContestRandom;
class CSsbShifter;

void DrawCallerCharacter(CContestRandom& random, CSsbShifter& shifter, bool ssb, bool drift,
                         bool qsb);

// The noise channel's fading for one burst, as the pileup's noise draws it.
void DrawNoiseFading(CContestRandom& random, CSsbShifter& shifter);
