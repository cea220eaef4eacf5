// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "recognition/ExchangeWords.h"

namespace {

using F = ExchangeField;
using Words = std::vector<std::string>;

// The choices' words, each joined with spaces, and their shares.
std::vector<std::pair<std::string, double>> Choices(const SpokenField& f) {
    std::vector<std::pair<std::string, double>> out;
    for (const SpokenChoice& c : f.choices) {
        std::string said;
        for (const std::string& w : c.words) said += (said.empty() ? "" : " ") + w;
        // Rounded to four decimals so that shares can be compared exactly with literals: 2/3
        // becomes 0.6667 and 1/6 becomes 0.1667.
        out.emplace_back(said, std::round(c.prob * 1e4) / 1e4);
    }
    return out;
}

TEST(ExchangeWordsTest, EachFieldIsSaidTheWaysAnOperatorSaysHisValue) {
    Exchange own;
    own.Set(F::kCqZone, "5");
    own.Set(F::kState, "BC");
    own.Set(F::kPower, "KW");
    own.Set(F::kName, "BOB");
    own.Set(F::kCheck, "72");
    own.Set(F::kDok, "B06");
    const std::vector<SpokenField> ex =
        OwnExchangeWords({F::kRst, F::kSerial, F::kCqZone, F::kState, F::kPower, F::kName,
                          F::kCheck, F::kDok, F::kSociety},
                         own);
    // The society he has none of is left out.
    ASSERT_EQ(ex.size(), 8u);
    using C = std::vector<std::pair<std::string, double>>;
    EXPECT_EQ(Choices(ex[0]), (C{{"five nine", 1.0}}));
    EXPECT_EQ(ex[0].choices[0].value, "59");
    // The serial has no value in `own`, yet it keeps its place in the list and is marked as a
    // number, while the unset society is dropped.
    EXPECT_TRUE(ex[1].IsNumber());
    // "five" either way: said once.
    EXPECT_EQ(Choices(ex[2]), (C{{"five", 1.0}}));
    // The full name takes the larger share and the spelling the rest; the shares of a field add up
    // to 1.
    EXPECT_EQ(Choices(ex[3]), (C{{"british columbia", 0.8}, {"bravo charlie", 0.2}}));
    EXPECT_EQ(Choices(ex[4]), (C{{"kilowatt", 1.0}}));
    EXPECT_EQ(Choices(ex[5]), (C{{"bob", 0.8}, {"bravo oscar bravo", 0.2}}));
    EXPECT_EQ(
        Choices(ex[6]),
        (C{{"check seven two", 0.6667}, {"seven two", 0.1667}, {"check seventy two", 0.1667}}));
    EXPECT_EQ(Choices(ex[7]), (C{{"bravo zero six", 1.0}}));
    // However a choice is worded, its value stays as the exchange holds it. The report is not set
    // in `own`, so 59 is expected for it; a field without choices passes through unchecked.
    for (const SpokenField& f : ex)
        for (const SpokenChoice& c : f.choices)
            EXPECT_EQ(c.value, own.Has(f.field) ? own.Get(f.field) : "59");

    // The lambda is called on the spot, so the exchange is built inside the argument list.
    const std::vector<SpokenField> zone = OwnExchangeWords({F::kItuZone}, [] {
        Exchange e;
        e.Set(F::kItuZone, "28");
        return e;
    }());
    EXPECT_EQ(Choices(zone[0]), (C{{"two eight", 0.5}, {"twenty eight", 0.5}}));
}

TEST(ExchangeWordsTest, WordsTheRecogniserCannotSayAreLeftOut) {
    Exchange own;
    own.Set(F::kName, "ZBYSZEK");
    own.Set(F::kState, "OH");
    std::vector<SpokenField> ex = OwnExchangeWords({F::kName, F::kState}, own);
    // Words come in order of first use and once each: the second Z of ZBYSZEK adds no second
    // "zulu".
    EXPECT_EQ(ChoiceWords(ex), (Words{"zbyszek", "zulu", "bravo", "yankee", "sierra", "echo",
                                      "kilo", "ohio", "oscar", "hotel"}));
    // Neither the name nor its letters known: spelled all the same, as the
    // letters are always there.
    const Words known = {"ohio", "oscar"};
    // Edits `ex` in place; the predicate knows only the two words above.
    KeepKnownWords(ex, [&](const std::string& w) {
        return std::find(known.begin(), known.end(), w) != known.end();
    });
    ASSERT_EQ(ex[0].choices.size(), 1u);
    EXPECT_EQ(ex[0].choices[0].words,
              (Words{"zulu", "bravo", "yankee", "sierra", "zulu", "echo", "kilo"}));
    EXPECT_EQ(ex[0].choices[0].value, "ZBYSZEK");
    // With the spoken name gone, the spelling's share is scaled up from a part to the whole.
    EXPECT_DOUBLE_EQ(ex[0].choices[0].prob, 1.0);
    ASSERT_EQ(ex[1].choices.size(), 1u);
    // "oscar hotel" goes although "oscar" is known: one unknown word drops the whole choice when
    // another choice is left.
    EXPECT_EQ(ex[1].choices[0].words, Words{"ohio"});
    EXPECT_DOUBLE_EQ(ex[1].choices[0].prob, 1.0);
}

}  // namespace
