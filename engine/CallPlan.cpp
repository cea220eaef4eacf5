// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/CallPlan.h"

#include "dsp/CSsbShifter.h"

// Copies the shifter's values after a turn's draw, so later draws on it leave this plan unchanged.
void CallPlan::TakeCharacter(const CSsbShifter& shifter) {
    offset = shifter.Offset();
    drift = shifter.Drift();
    fadeDepth = shifter.FadeDepth();
    fadePhase = shifter.FadePhase();
    fadeRate = shifter.FadeRate();
}
