// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a session sets up the operator's radio from its settings.

#include <vector>

#include "contest/ContestSettings.h"
#include "contest/ContestStation.h"
#include "radio/CRadio.h"

// The band noise is as loud as the first call is on average, as in the
// pileup; without a call file, as loud as a spoken caller.
double SessionNoiseLevel(const std::vector<ContestStation>& stations);

// The receiver's settings, its reference level and the monitor.
void SetUpRadio(CRadio& radio, const ContestSettings& settings, double noiseLevel);
