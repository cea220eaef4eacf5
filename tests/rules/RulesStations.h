// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Stations of the tests, filled by hand as the country file would place them.

#include <string>
#include <vector>

#include "rules/ContestDefinition.h"
#include "rules/ExchangeDraw.h"
#include "rules/LogCheck.h"
#include "world/StationRecord.h"

inline StationRecord Station(const std::string& call, const std::string& prefix,
                             const std::string& continent, int cq, int itu) {
    StationRecord s;
    s.call = call;
    s.country = prefix;
    s.dxccPrefix = prefix;
    s.continent = continent;
    s.cqZone = cq;
    s.ituZone = itu;
    return s;
}

// A mix of countries, continents, zones, and a headquarters station.
inline std::vector<StationRecord> TestStations() {
    return {
        Station("K1ABC", "K", "NA", 5, 8),     Station("W1XYZ", "K", "NA", 5, 8),
        Station("W4ABC", "K", "NA", 5, 8),     Station("K0ABC", "K", "NA", 4, 7),
        Station("W6XYZ", "K", "NA", 3, 6),     Station("VE3ABC", "VE", "NA", 4, 4),
        Station("VE7XYZ", "VE", "NA", 3, 2),   Station("KH6ABC", "KH6", "OC", 31, 61),
        Station("XE1ABC", "XE", "NA", 6, 10),  Station("JA1XYZ", "JA", "AS", 25, 45),
        Station("G4ABC", "G", "EU", 14, 27),   Station("DL2XYZ", "DL", "EU", 14, 28),
        Station("DK3AB", "DL", "EU", 14, 28),  Station("DA0HQ", "DL", "EU", 14, 28),
        Station("OH2ABC", "OH", "EU", 15, 18), Station("PY2ABC", "PY", "SA", 11, 15),
        Station("VK2ABC", "VK", "OC", 30, 55), Station("ZS6ABC", "ZS", "AF", 38, 57),
    };
}

// Each station with what it sends in contest, drawn from the seed.
inline std::vector<StationRecord> SendingStations(const ContestDefinition& contest,
                                                  std::uint64_t seed) {
    std::vector<StationRecord> out = TestStations();
    int serial = 10;
    for (StationRecord& s : out) s.sends = DrawExchange(contest, s, seed, serial += 7);
    return out;
}

// A QSO that the operator me copied perfectly.
inline RulesQso PerfectQso(const ContestDefinition& contest, const StationRecord& me,
                           const StationRecord& other, int serial, double at) {
    RulesQso q;
    q.atSeconds = at;
    q.call = other.call;
    q.station = other;
    q.logged = other.sends;
    q.sent = DrawExchange(contest, me, 1, serial);
    return q;
}
