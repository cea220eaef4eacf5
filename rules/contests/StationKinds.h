// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a station is, as contest rules ask it.

#include <string>

#include "world/StationRecord.h"

// The 48 states, DC and Canada (cty.dat's "K" and "VE").
bool IsWve(const StationRecord& station);
// A station in an ARRL or RAC section: W/VE, Alaska, Hawaii, Puerto Rico,
// the US Virgin Islands.
bool IsInSections(const StationRecord& station);
bool IsGerman(const StationRecord& station);
bool SameCountry(const StationRecord& a, const StationRecord& b);
bool SameContinent(const StationRecord& a, const StationRecord& b);

// The CQ contests' points: other continents 3; the same continent 1, or 2
// between North American countries; the same country sameCountryPoints.
int CqPoints(const StationRecord& me, const StationRecord& other, int sameCountryPoints);

// A zone as a number, "014" and "14" alike; -1 for a text that is none.
int ZoneNumber(const std::string& text);
