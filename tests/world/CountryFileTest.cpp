// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "world/CountryFile.h"

namespace {

// A few countries as the real file writes them, with every kind of entry.
const char kCty[] =
    "Fed. Rep. of Germany:     14:  28:  EU:   51.00:   -10.00:    -1.0:  DL:\n"
    "    DA,DB,DC,DD,DF,DG,DH,DJ,DK,DL,DM,DN,DO,DP,DQ,DR,=DL0VV/LH;\n"
    "Sicily:                   15:  28:  EU:   37.50:   -14.00:    -1.0:  *IT9:\n"
    "    IB9,ID9,IE9,IF9,II9,IJ9,IO9,IQ9,IR9,IT9,IU9,IW9,IY9;\n"
    "Italy:                    15:  28:  EU:   42.82:   -12.58:    -1.0:  I:\n"
    "    I;\n"
    "Netherlands:              14:  27:  EU:   52.28:    -5.47:    -1.0:  PA:\n"
    "    PA,PB,PC,PD,PE,PF,PG,PH,PI;\n"
    "Canada:                   05:  09:  NA:   44.35:    78.75:     5.0:  VE:\n"
    "    CF,CG,VE,VA3(4)[4],VE3(4)[4];\n"
    "United States of America: 05:  08:  NA:   37.60:    91.87:     5.0:  K:\n"
    "    AA,K,N,W,=N2NL/MM(7),K6(3)[6],N6(3)[6],W6(3)[6],\n"
    "    =KL7XYZ(1)[1]{OC}~-10.0~<61.0/150.0>;\n";

// A failed parse is reported with the parser's own message, but the object is still returned,
// because an EXPECT does not leave the function. The calling test then goes on with whatever was
// read.
CCountryFile Parsed(const char* text) {
    CCountryFile file;
    std::string error;
    EXPECT_TRUE(file.Parse(text, error)) << error;
    return file;
}

}  // namespace

// The overrides in kCty explain the expected zones: (n) replaces the header's CQ zone, [n] the ITU
// zone and {..} the continent. W6XYZ meets W6(3)[6], so it gets 3 and 6 in place of the header's 5
// and 8. K1ABC/6 gets the same pair because the digit after the slash moves it to area 6, while /P
// and /QRP change nothing. N8BJQ/VE3 is placed by the part after the slash, PA/N8BJQ by the one
// before it.
TEST(CountryFile, PlacesCallsByExactEntryLongestPrefixAndPortablePart) {
    const CCountryFile cty = Parsed(kCty);
    EXPECT_EQ(cty.Countries(), 6u);
    EXPECT_EQ(cty.Skipped(), 0);
    struct Case {
        const char* call;
        const char* country;
        const char* continent;
        int cq, itu;
    };
    const Case cases[] = {
        {"DL1ABC", "Fed. Rep. of Germany", "EU", 14, 28},
        {"dl1abc", "Fed. Rep. of Germany", "EU", 14, 28},
        {"DL0VV/LH", "Fed. Rep. of Germany", "EU", 14, 28},
        {"IT9ABC", "Sicily", "EU", 15, 28},  // the longer prefix wins over I
        {"I2ABC", "Italy", "EU", 15, 28},
        {"K1ABC", "United States of America", "NA", 5, 8},
        {"W6XYZ", "United States of America", "NA", 3, 6},    // the entry's zones
        {"KL7XYZ", "United States of America", "OC", 1, 1},   // every override
        {"K1ABC/6", "United States of America", "NA", 3, 6},  // area moved
        {"K1ABC/P", "United States of America", "NA", 5, 8},
        {"K1ABC/QRP", "United States of America", "NA", 5, 8},
        {"PA/N8BJQ", "Netherlands", "EU", 14, 27},
        {"N8BJQ/VE3", "Canada", "NA", 4, 4},
        {"VE3/N8BJQ/P", "Canada", "NA", 4, 4},
    };
    for (const Case& c : cases) {
        const std::optional<StationRecord> r = cty.Lookup(c.call);
        // This has to be an ASSERT: the lines below dereference r, which is undefined on an empty
        // optional.
        ASSERT_TRUE(r.has_value()) << c.call;
        EXPECT_EQ(r->country, c.country) << c.call;
        EXPECT_EQ(r->continent, c.continent) << c.call;
        EXPECT_EQ(r->cqZone, c.cq) << c.call;
        EXPECT_EQ(r->ituZone, c.itu) << c.call;
    }
    // The header writes *IT9, yet the stored prefix has no star; the star ends up as waeOnly.
    // Country() counts in file order from 0, so 1 is Sicily and 2 is Italy.
    EXPECT_EQ(cty.Lookup("IT9ABC")->dxccPrefix, "IT9");
    EXPECT_TRUE(cty.Country(1).waeOnly);
    EXPECT_FALSE(cty.Country(2).waeOnly);
    // No country comes back for an empty call, for a prefix that no entry covers, for the suffixes
    // /MM and /AM, or for a call with an empty part between or before its slashes.
    for (const char* nowhere : {"", "QQ1ABC", "K1ABC/MM", "DL1ABC/AM", "K1ABC//P", "/K1ABC"})
        EXPECT_FALSE(cty.Lookup(nowhere).has_value()) << nowhere;
    // An exact entry with a slash is found before the parts are looked at.
    EXPECT_EQ(cty.Lookup("N2NL/MM")->cqZone, 7);
}

// The four blocks added here break in different ways: a CQ zone that is no number, a continent XX,
// an override without its closing bracket and a last block without its semicolon. Each adds one to
// Skipped, and Parse still succeeds because good countries remain.
TEST(CountryFile, DamagedBlocksAreSkippedAndCountedTheRestKept) {
    const std::string text = std::string(kCty) +
                             "Broken:  xx:  28:  EU:   1:   1:   1:  ZZ:\n    ZZ;\n"
                             "No continent:  14:  28:  XX:   1:   1:   1:  ZY:\n    ZY;\n"
                             "Bad override:  14:  28:  EU:   1:   1:   1:  ZX:\n    ZX(14;\n"
                             "Cut off:  14:  28:  EU:   1:   1:   1:  ZW:\n    ZW,ZV";
    CCountryFile cty;
    std::string error;
    ASSERT_TRUE(cty.Parse(text, error));
    EXPECT_EQ(cty.Countries(), 6u);
    EXPECT_EQ(cty.Skipped(), 4);
    EXPECT_FALSE(cty.Lookup("ZZ1A").has_value());
    // The cut-off block is dropped whole: ZW stood complete before the end of the text and still
    // must not be found.
    EXPECT_FALSE(cty.Lookup("ZW1A").has_value());
    EXPECT_TRUE(cty.Lookup("DL1A").has_value());

    // Text that yields no country at all is a failure with a message, unlike damage beside good
    // blocks. The last input shows that semicolons alone do not make a block.
    for (const char* nothing : {"", "not a country file", "\x01\x02;;;"}) {
        CCountryFile empty;
        EXPECT_FALSE(empty.Parse(nothing, error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(CountryFile, TheInstalledFileReadsWhole) {
    std::ifstream in("/usr/share/hamradio-files/cty.dat", std::ios::binary);
    if (!in) GTEST_SKIP() << "hamradio-files is not installed";
    std::stringstream text;
    text << in.rdbuf();
    CCountryFile cty;
    std::string error;
    ASSERT_TRUE(cty.Parse(text.str(), error)) << error;
    // Zero skipped blocks means the parser copes with every block the installed file holds, not
    // just the entry forms in kCty.
    EXPECT_EQ(cty.Skipped(), 0);
    EXPECT_GT(cty.Countries(), 340u);
    EXPECT_EQ(cty.Lookup("DL1ABC")->dxccPrefix, "DL");
    EXPECT_EQ(cty.Lookup("JA1ABC")->continent, "AS");
    EXPECT_EQ(cty.Lookup("VK2ABC")->continent, "OC");
    EXPECT_EQ(cty.Lookup("LU1ABC")->continent, "SA");
    EXPECT_EQ(cty.Lookup("ZS6ABC")->continent, "AF");
    EXPECT_EQ(cty.Lookup("W6ABC")->cqZone, 3);
    // UA9 and UA3 share their letters and differ only in the digit, so a lookup that stopped at
    // the letters would put both on one continent.
    EXPECT_EQ(cty.Lookup("UA9ABC")->continent, "AS");
    EXPECT_EQ(cty.Lookup("UA3ABC")->continent, "EU");
}
