// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/contests/StationKinds.h"

// Answers the contests' questions about place by comparing the country prefix and continent in
// station records, and turns zone texts into numbers.
bool IsWve(const StationRecord& s) { return s.dxccPrefix == "K" || s.dxccPrefix == "VE"; }

bool IsInSections(const StationRecord& s) {
    return IsWve(s) || s.dxccPrefix == "KL" || s.dxccPrefix == "KH6" || s.dxccPrefix == "KP4" ||
           s.dxccPrefix == "KP2";
}

bool IsGerman(const StationRecord& s) { return s.dxccPrefix == "DL"; }

bool SameCountry(const StationRecord& a, const StationRecord& b) {
    return a.dxccPrefix == b.dxccPrefix;
}

bool SameContinent(const StationRecord& a, const StationRecord& b) {
    return a.continent == b.continent;
}

int CqPoints(const StationRecord& me, const StationRecord& other, int sameCountryPoints) {
    // The country must be tested first, as two stations in one country would otherwise score as
    // neighbours on a continent: 2 for two "K" stations where CQ WW wants 0.
    if (SameCountry(me, other)) return sameCountryPoints;
    if (!SameContinent(me, other)) return 3;
    return me.continent == "NA" ? 2 : 1;
}

int ZoneNumber(const std::string& text) {
    // Three digits at most keep the value to 999, so it cannot overflow. "014" runs 0, 1, 14;
    // "000" gives 0, which is why callers test for more than 0 and not just for -1.
    if (text.empty() || text.size() > 3) return -1;
    int n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}
