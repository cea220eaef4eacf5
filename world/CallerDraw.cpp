// SPDX-License-Identifier: GPL-3.0-or-later
#include "world/CallerDraw.h"

const std::array<const char*, CCallerDraw::kContinents> CCallerDraw::kContinentNames = {
    "EU", "NA", "AS", "SA", "OC", "AF"};
const std::array<int, CCallerDraw::kContinents> CCallerDraw::kShares = {480, 300, 110, 50, 35, 25};

CCallerDraw::CCallerDraw(const CCountryFile& countries, const std::vector<std::string>& calls) {
    for (const std::string& call : calls) {
        std::optional<StationRecord> r = countries.Lookup(call);
        if (!r) continue;
        for (std::size_t c = 0; c < kContinents; ++c) {
            if (r->continent != kContinentNames[c]) continue;
            m_byContinent[c].push_back(std::move(*r));
            ++m_nSize;
            break;
        }
    }
    for (std::size_t c = 0; c < kContinents; ++c)
        if (!m_byContinent[c].empty()) m_nTotalShare += kShares[c];
}

const StationRecord& CCallerDraw::Draw(std::uint32_t continentDraw, std::uint32_t callDraw) const {
    int pick = static_cast<int>(continentDraw % static_cast<std::uint32_t>(m_nTotalShare));
    std::size_t c = 0;
    for (; c < kContinents; ++c) {
        if (m_byContinent[c].empty()) continue;
        if (pick < kShares[c]) break;
        pick -= kShares[c];
    }
    const std::vector<StationRecord>& from = m_byContinent[c];
    return from[callDraw % from.size()];
}
