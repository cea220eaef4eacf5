// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>

#include "tools/voxhive-calls/CCallSignGenerator.h"

// Checks the call sign generator on a large batch for shape, uniqueness and spread of first
// characters, then checks that its output depends on the seed alone.
TEST(CCallSignGeneratorTest, MakesDifferentCallSignsOfTheUsualShape) {
    CCallSignGenerator generator(2024);
    const std::vector<CCallSign> calls = generator.Generate(20000);
    ASSERT_EQ(calls.size(), 20000u);

    // A prefix ending in the call area digit, then one to three letters.
    const std::regex shape("[A-Z0-9]{0,3}[0-9][A-Z]{1,3}");
    std::set<std::string> stems;
    std::map<char, int> firstChars;
    for (const CCallSign& call : calls) {
        // regex_match needs the whole string to fit, so a call has two to seven characters.
        EXPECT_TRUE(std::regex_match(call.Call(), shape)) << call.Call();
        EXPECT_EQ(call.Call(), call.FileStem());
        stems.insert(call.FileStem());
        ++firstChars[call.Call()[0]];
    }
    // The set drops repeats, so equal sizes mean that no stem came twice.
    EXPECT_EQ(stems.size(), calls.size()) << "a call sign came twice";
    // Callers from many places, not one country's calls.
    EXPECT_GE(firstChars.size(), 20u);
}

TEST(CCallSignGeneratorTest, ASeedGivesOneSequence) {
    // The first 20 of 50 must equal a run of 20: the amount asked for must not influence the
    // sequence.
    const std::vector<CCallSign> longer = CCallSignGenerator(7).Generate(50);
    const std::vector<CCallSign> shorter = CCallSignGenerator(7).Generate(20);
    const std::vector<CCallSign> other = CCallSignGenerator(8).Generate(20);
    int nSameAsOther = 0;
    for (size_t i = 0; i < shorter.size(); ++i) {
        EXPECT_EQ(shorter[i].Call(), longer[i].Call()) << i;
        nSameAsOther += shorter[i].Call() == other[i].Call();
    }
    // Leaves room for a chance match or two.
    EXPECT_LT(nSameAsOther, 3);
}
