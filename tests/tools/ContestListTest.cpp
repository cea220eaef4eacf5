// SPDX-License-Identifier: GPL-3.0-or-later
// voxhive-contest --list-contests: one contest a line, ID, name and exchange.
#include <gtest/gtest.h>

#include <sstream>

#include "rules/ContestRegistry.h"
#include "support/ToolRun.h"

// Runs the tool once and walks its output beside AllContests(), so order, count and tab-separated
// text must all match the registry. A surplus line stops at the size check before it is used as an
// index, a missing one fails the final count, and the cqww line is also held to literal text.
TEST(ContestListTool, ListsEveryContestAsIdNameAndExchange) {
    const ToolRun run = RunTool("voxhive-contest", {"--list-contests"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    std::istringstream in(run.out);
    std::size_t i = 0;
    for (std::string line; std::getline(in, line); ++i) {
        ASSERT_LT(i, AllContests().size()) << line;
        const ContestDefinition& c = *AllContests()[i];
        EXPECT_EQ(line, c.id + "\t" + c.name + "\t" + c.exchangeText);
    }
    EXPECT_EQ(i, AllContests().size());
    EXPECT_NE(run.out.find("cqww\tCQ WW DX SSB\treport and CQ zone\n"), std::string::npos);
}
