// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The parts of a session's snapshot that are copies of its records: the
// callers as the window lists them, and the log and the air's record from
// where the window last read them.

#include <cstddef>
#include <vector>

#include "air/CAir.h"
#include "contest/ContestStation.h"
#include "contest/ContestTypes.h"

// Every caller that ever joined, and whether the air carries him now.
void FillCallerViews(const std::vector<ContestStation>& stations, const CAir& air,
                     std::vector<CallerView>& out);
void FillRecords(const std::vector<LoggedQso>& log, std::size_t logFrom,
                 const std::vector<AirTransmission>& said, std::size_t timelineFrom,
                 ContestSnapshot& snap);
