// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keeps a spin box's accessible name as its name and value in words ("RIT
// plus 300 hertz"), so that a screen reader hears the value as a value and
// hears it again at every step.

#include <string>

class QSpinBox;

void SpeakValueInName(QSpinBox* box, std::string name, std::string unit, bool signedValue = false);
