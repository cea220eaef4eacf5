// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Who a station on the air is: its call and where it is, as the country file
// places it, and what it sends in the contest being worked.

#include <string>

#include "world/Exchange.h"

struct StationRecord {
    std::string call;
    std::string country;      // "Fed. Rep. of Germany"
    std::string dxccPrefix;   // the country's main prefix: "DL", "K", "VE"
    std::string continent;    // "EU", "NA", "SA", "AS", "AF", "OC"
    int cqZone = 0;
    int ituZone = 0;
    Exchange sends;

    bool operator==(const StationRecord&) const = default;
};
