// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Who calls: stations drawn from the calls active in contests, each placed by
// the country file, weighted so that the continents mix as in a big
// international contest heard from anywhere (Europe and North America most,
// then Asia, South America, Oceania, Africa). Within a continent a country
// comes by the square root of its calls, so that the big ones lead without
// drowning the rest, as the countries worked in a contest hour do. Calls the
// country file cannot place are left out.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "world/CountryFile.h"
#include "world/StationRecord.h"

class CCallerDraw {
public:
    // EU, NA, AS, SA, OC, AF.
    static constexpr std::size_t kContinents = 6;
    static const std::array<const char*, kContinents> kContinentNames;
    // Their shares of the callers, in per mille.
    static const std::array<int, kContinents> kShares;

    CCallerDraw(const CCountryFile& countries, const std::vector<std::string>& calls);

    // Stations that could be placed.
    std::size_t Size() const { return m_nSize; }
    bool Empty() const { return m_nSize == 0; }
    // One station for two uniform draws: which continent (by its share; a
    // continent without calls gives its share to the others), then which of
    // its countries and calls. Empty() must be false.
    const StationRecord& Draw(std::uint32_t continentDraw, std::uint32_t callDraw) const;
    std::size_t OnContinent(std::size_t continent) const { return m_onContinent[continent]; }

private:
    struct Country {
        std::vector<StationRecord> stations;
        double upTo = 0;  // the running sum of the continent's weights
    };
    std::array<std::vector<Country>, kContinents> m_countries;
    std::array<std::size_t, kContinents> m_onContinent{};
    std::size_t m_nSize = 0;
    int m_nTotalShare = 0;
};
