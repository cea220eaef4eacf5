// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How an operator's text is matched to the callers' calls.

#include <string>
#include <vector>

#include "contest/ContestStation.h"

// A partial call sent ("?" for any run of characters, the empty one too)
// fits a call.
bool FitsPartial(const std::string& pattern, const std::string& call);

// The caller present whom an operator's text addresses: exact, else the
// nearest within two edits, the stronger of two as near (then corrected is
// set); -1 for none.
int AddressedStation(const std::vector<ContestStation>& stations, const std::string& text,
                     bool& corrected);
