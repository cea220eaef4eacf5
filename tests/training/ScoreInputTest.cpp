// SPDX-License-Identifier: GPL-3.0-or-later
// Lines of the played file: voxhive-render's log or bare calls.

#include <gtest/gtest.h>

#include "training/ScoreInput.h"

namespace {

TEST(ScoreInput, PlayedCallOfLogLinesAndBareCalls) {
    const std::pair<const char*, const char*> cases[] = {
        {"     1  K1ABC", "K1ABC"},
        {"1234567  DL/K1ABC", "DL/K1ABC"},  // wider numbers are never cut
        {"K1ABC", "K1ABC"},
        {"  w2xyz \r", "w2xyz"},  // normalised later, with the entries
        {"7\tVE3QQ", "VE3QQ"},
        {"     4  ", ""},  // the log line of a file named ".wav"
        {"", ""},
        {"   \t", ""},
        {"3D2AB", "3D2AB"},  // a call may begin with a digit
        {"12", "12"},
    };
    for (const auto& [line, call] : cases) EXPECT_EQ(PlayedCallOfLine(line), call) << line;
}

TEST(ScoreInput, SplitLinesTakesCrLfAndALastLineWithoutNewline) {
    EXPECT_EQ(SplitLines("a\r\nb\n\nc"), (std::vector<std::string>{"a", "b", "", "c"}));
    EXPECT_TRUE(SplitLines("").empty());
}

}  // namespace
