// SPDX-License-Identifier: GPL-3.0-or-later
#include "world/CallerDraw.h"

#include <cmath>
#include <map>

// Places calls once in the constructor, then picks a station from two random numbers in Draw,
// which changes nothing. Position c means the same continent in the names, the shares, m_countries
// and m_onContinent, so their orders must stay in step.
const std::array<const char*, CCallerDraw::kContinents> CCallerDraw::kContinentNames = {
    "EU", "NA", "AS", "SA", "OC", "AF"};
const std::array<int, CCallerDraw::kContinents> CCallerDraw::kShares = {480, 300, 110, 50, 35, 25};

CCallerDraw::CCallerDraw(const CCountryFile& countries, const std::vector<std::string>& calls) {
    std::array<std::map<std::string, std::size_t>, kContinents> index;
    for (const std::string& call : calls) {
        std::optional<StationRecord> r = countries.Lookup(call);
        if (!r) continue;
        for (std::size_t c = 0; c < kContinents; ++c) {
            if (r->continent != kContinentNames[c]) continue;
            // The list's size before growth is the new country's position; a country seen before
            // keeps its old one.
            const auto [it, added] = index[c].emplace(r->country, m_countries[c].size());
            if (added) m_countries[c].emplace_back();
            m_countries[c][it->second].stations.push_back(std::move(*r));
            ++m_onContinent[c];
            ++m_nSize;
            break;
        }
    }
    for (std::size_t c = 0; c < kContinents; ++c) {
        double sum = 0;
        for (Country& country : m_countries[c]) {
            sum += std::sqrt(static_cast<double>(country.stations.size()));
            // Running sums: countries of 100 and 25 calls get 10 and 15, so they draw at 2 to 1.
            country.upTo = sum;
        }
        if (!m_countries[c].empty()) m_nTotalShare += kShares[c];
    }
}

const StationRecord& CCallerDraw::Draw(std::uint32_t continentDraw, std::uint32_t callDraw) const {
    // With no stations the total is 0 and this would divide by zero.
    int pick = static_cast<int>(continentDraw % static_cast<std::uint32_t>(m_nTotalShare));
    std::size_t c = 0;
    for (; c < kContinents; ++c) {
        if (m_countries[c].empty()) continue;
        // With calls in EU and AS alone the total is 590; a pick of 500 passes EU, leaves 20 and
        // lands in AS.
        if (pick < kShares[c]) break;
        pick -= kShares[c];
    }
    const std::vector<Country>& countries = m_countries[c];
    // The draw as a fraction picks the country, its remainder the call.
    const double at = countries.back().upTo * (static_cast<double>(callDraw) / 4294967296.0);
    std::size_t k = 0;
    while (k + 1 < countries.size() && countries[k].upTo <= at) ++k;
    const std::vector<StationRecord>& from = countries[k].stations;
    return from[callDraw % from.size()];
}
