// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a station sends in a contest when no call history gives it: values
// drawn once per station, consistent with its call and country (a W1 call
// sends a New England state and a section in it, a common first name, a
// check of a plausible year, a power as stations give it), the same for the
// same seed and call.

#include <cstdint>
#include <string>
#include <vector>

#include "rules/CallHistory.h"
#include "rules/ContestDefinition.h"

struct DrawSources {
    const CallHistory* history = nullptr;  // real values first, where it has the call
    std::vector<std::string> doks;         // German stations' DOKs to draw from
};

// The exchange station sends in contest. serial is the station's serial
// now (its QSO count); 0 draws one.
Exchange DrawExchange(const ContestDefinition& contest, const StationRecord& station,
                      std::uint64_t seed, int serial, const DrawSources& sources = {});
