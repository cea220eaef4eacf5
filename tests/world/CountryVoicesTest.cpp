// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "world/CountryFile.h"
#include "world/CountryVoices.h"

namespace {

// A caller's draw of 0..99 walks his country's shares in the table's order;
// a country without a row, and the draws past its shares, speak English.
TEST(CountryVoices, ADrawFallsInItsCountrysShare) {
    // UN shows where a share ends: draws 0 to 59 give zle/ru, and 60 is the first to give trk/kk.
    // An empty voice is the answer for a country without a row. Prefixes match by case, so "ua"
    // finds nothing although "UA" does.
    const struct {
        const char* prefix;
        int draw;
        const char* voice;
    } cases[] = {
        {"UA", 0, "zle/ru"},  {"UA", 99, "zle/ru"}, {"UN", 59, "zle/ru"}, {"UN", 60, "trk/kk"},
        {"UN", 99, "trk/kk"}, {"VU", 49, "inc/hi"}, {"VU", 50, "dra/ta"}, {"DL", 0, ""},
        {"K", 50, ""},        {"", 0, ""},          {"ua", 0, ""},        {"UA9", 42, "zle/ru"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.prefix) + " " + std::to_string(c.draw));
        EXPECT_EQ(CountryVoiceFor(c.prefix, c.draw), c.voice);
    }
}

// The share checks need only the table and run everywhere; the prefix check needs the installed
// country file and is skipped without it. A sum below 100 is allowed, since the draws left over
// fall to English.
TEST(CountryVoices, SharesAreWholeAndEveryPrefixIsACountrysMainPrefix) {
    std::map<std::string, int> sums;
    for (const CountryVoiceShare& row : CountryVoiceTable()) {
        EXPECT_GT(row.percent, 0) << row.prefix;
        sums[std::string(row.prefix)] += row.percent;
    }
    for (const auto& [prefix, sum] : sums) EXPECT_LE(sum, 100) << prefix;

    std::ifstream in("/usr/share/hamradio-files/cty.dat");
    if (!in) GTEST_SKIP() << "hamradio-files is not installed";
    std::stringstream text;
    text << in.rdbuf();
    CCountryFile cty;
    std::string error;
    ASSERT_TRUE(cty.Parse(text.str(), error)) << error;
    std::set<std::string> prefixes;
    for (std::size_t i = 0; i < cty.Countries(); ++i) prefixes.insert(cty.Country(i).prefix);
    // A row whose prefix is no country's main prefix fails here, even if that prefix is listed
    // among a country's entries.
    for (const auto& [prefix, sum] : sums) EXPECT_EQ(prefixes.count(prefix), 1u) << prefix;
}

}  // namespace
