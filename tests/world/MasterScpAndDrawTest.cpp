// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "world/CallerDraw.h"
#include "world/CountryFile.h"
#include "world/MasterScp.h"

namespace {

// A file that cannot be opened gives the same empty string as an empty one; the test of the
// installed world takes either as a reason to skip.
std::string ReadInstalled(const char* name) {
    std::ifstream in(std::string("/usr/share/hamradio-files/") + name, std::ios::binary);
    if (!in) return "";
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TEST(MasterScp, KeepsCallsOnceSkipsCommentsAndCountsWhatIsNotACall) {
    const MasterScp scp = ParseMasterScp(
        "#\n# Release\n1N7N\r\ndl1abc\n  K1ABC  \nDL1ABC\n\nnot a call\nK1ABC//P\n"
        "ABCDEF\nPA/N8BJQ\n/K1A\nÄ1ABC\n");
    // Carriage returns, outer spaces and letter case are evened out before calls are compared, so
    // the second DL1ABC is a repeat and the first one keeps its place.
    EXPECT_EQ(scp.calls, (std::vector<std::string>{"1N7N", "DL1ABC", "K1ABC", "PA/N8BJQ"}));
    // The five are "not a call", K1ABC//P, ABCDEF, /K1A and Ä1ABC. Comments, blank lines and the
    // repeated call are not counted.
    EXPECT_EQ(scp.skipped, 5);
    EXPECT_TRUE(ParseMasterScp("").calls.empty());
}

TEST(CallerDraw, ContinentsMixByTheirSharesAndAnEmptyOneGivesItsShareAway) {
    CCountryFile cty;
    std::string error;
    ASSERT_TRUE(
        cty.Parse("Germany:  14:  28:  EU:  1:  1:  1:  DL:\n    DL;\n"
                  "USA:  5:  8:  NA:  1:  1:  1:  K:\n    K;\n"
                  "Japan:  25:  45:  AS:  1:  1:  1:  JA:\n    JA;\n",
                  error));
    const CCallerDraw draw(cty, {"DL1A", "DL2B", "K1A", "JA1A", "QQ1A", "K1A/MM"});
    // Six calls go in and four stay: QQ1A matches no country, and K1A/MM has no place on land.
    EXPECT_EQ(draw.Size(), 4u);
    EXPECT_EQ(draw.OnContinent(0), 2u);
    std::map<std::string, int> continents;
    // Only the shares of the three continents that have callers are added up. Running the first
    // number once through 0 to total - 1 must therefore hit each continent exactly as often as its
    // share says.
    const int total = CCallerDraw::kShares[0] + CCallerDraw::kShares[1] + CCallerDraw::kShares[2];
    for (int i = 0; i < total; ++i)
        ++continents[draw.Draw(static_cast<std::uint32_t>(i), 7).continent];
    EXPECT_EQ(continents["EU"], CCallerDraw::kShares[0]);
    EXPECT_EQ(continents["NA"], CCallerDraw::kShares[1]);
    EXPECT_EQ(continents["AS"], CCallerDraw::kShares[2]);
    // Reading the map with [] adds a missing key, but the three names above are expected anyway,
    // so a size of 3 proves that no other continent was drawn.
    EXPECT_EQ(continents.size(), 3u);
}

TEST(CallerDraw, TheInstalledWorldGivesEveryContinentAndManyCountries) {
    const std::string ctyText = ReadInstalled("cty.dat");
    const std::string scpText = ReadInstalled("MASTER.SCP");
    if (ctyText.empty() || scpText.empty()) GTEST_SKIP() << "hamradio-files is not installed";
    CCountryFile cty;
    std::string error;
    ASSERT_TRUE(cty.Parse(ctyText, error)) << error;
    const MasterScp scp = ParseMasterScp(scpText);
    EXPECT_GT(scp.calls.size(), 80000u);
    const CCallerDraw draw(cty, scp.calls);
    // Up to one percent of the listed calls may lack a place in the country file.
    EXPECT_GT(draw.Size(), scp.calls.size() * 99 / 100);
    // A fixed start value makes the 300 draws repeatable, so the comparisons below do not fail by
    // chance from run to run.
    std::uint64_t state = 12345;
    auto next = [&]() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
    };
    std::map<std::string, int> continents;
    std::set<std::string> countries;
    for (int i = 0; i < 300; ++i) {
        const StationRecord& r = draw.Draw(next(), next());
        ++continents[r.continent];
        countries.insert(r.country);
    }
    // The size is checked before the lookups below, because [] would add a continent that was
    // never drawn.
    EXPECT_EQ(continents.size(), 6u);
    EXPECT_GT(continents["EU"], continents["AS"]);
    EXPECT_GT(continents["NA"], continents["SA"]);
    EXPECT_GE(countries.size(), 50u);
}
