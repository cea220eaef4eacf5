// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The values of command-line options, as the tools read them.

#include <string>

// A whole decimal number from lo to hi, the whole text; false for anything
// else (value then left as it was).
bool ParseLongInRange(const std::string& text, long long lo, long long hi, long long& value);
// A number from lo to hi (not NaN), the whole text; false for anything else.
bool ParseDoubleInRange(const std::string& text, double lo, double hi, double& value);
// 1 for "--NAME", 0 for "--no-NAME", -1 for any other argument.
int SwitchOption(const std::string& arg, const char* name);
