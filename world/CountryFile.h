// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The country file (cty.dat): each country with its continent and zones, the
// prefixes that place a call there and the calls placed there by name ("="),
// either of which may carry its own zones or continent. A "*" before a
// country's prefix marks a country of the WAE list only (Sicily, Shetland):
// it is kept as a country of its own, as the contests that count it do.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "world/StationRecord.h"

struct CountryEntry {
    std::string name;
    std::string prefix;  // its main prefix, without the "*"
    std::string continent;
    int cqZone = 0;
    int ituZone = 0;
    bool waeOnly = false;
};

class CCountryFile {
public:
    // Reads the text of a country file. A country block that cannot be read is
    // skipped and counted; false with error set when no country could be read.
    bool Parse(std::string_view text, std::string& error);

    std::size_t Countries() const { return m_countries.size(); }
    // Country blocks skipped as damaged.
    int Skipped() const { return m_nSkipped; }
    const CountryEntry& Country(std::size_t i) const { return m_countries[i]; }

    // Where call is: an exact entry first, then the longest prefix; a
    // portable call by its prefix part ("PA/N8BJQ", "N8BJQ/VE3") or its home
    // call ("K1ABC/P", "K1ABC/QRP"). Nothing for a call at sea or in the air
    // (/MM, /AM) or one no prefix fits. sends is left empty.
    std::optional<StationRecord> Lookup(std::string_view call) const;

private:
    struct Placement {
        std::size_t country = 0;
        std::string continent;
        int cqZone = 0;
        int ituZone = 0;
    };
    bool ParseBlock(std::string_view header, std::string_view entries);
    std::optional<StationRecord> Place(const std::string& call, const Placement& p) const;
    const Placement* LongestPrefix(std::string_view text) const;

    std::vector<CountryEntry> m_countries;
    std::unordered_map<std::string, Placement> m_prefixes;
    std::unordered_map<std::string, Placement> m_exact;
    std::size_t m_nLongestPrefix = 0;
    int m_nSkipped = 0;
};
