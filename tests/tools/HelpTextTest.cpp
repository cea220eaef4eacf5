// SPDX-License-Identifier: GPL-3.0-or-later
// What --help says of the exit statuses is what the manual page says, for the
// program and the tools that list them.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "support/ToolRun.h"

namespace {

// The statuses named from the first mention of "xit status" on.
std::set<int> Statuses(const std::string& text) {
    std::set<int> found;
    const size_t from = text.find("xit status");
    if (from == std::string::npos) return found;
    const std::string tail = text.substr(from, 400);
    const std::regex number(R"((^|[^0-9A-Za-z.-])([0-9])(?=[^0-9]|$))");
    for (std::sregex_iterator it(tail.begin(), tail.end(), number), end; it != end; ++it)
        found.insert(std::stoi((*it)[2]));
    return found;
}

std::string ManualExitStatus(const std::string& page) {
    std::ifstream in(std::string(VOXHIVE_SOURCE_DIR "/packaging/man/") + page);
    std::stringstream s;
    s << in.rdbuf();
    const std::string text = s.str();
    const size_t at = text.find(".SH EXIT STATUS");
    if (at == std::string::npos) return {};
    const size_t end = text.find(".SH ", at + 4);
    return "Exit status" + text.substr(at + 15, end - at - 15);
}

}  // namespace

TEST(HelpText, ExitStatusesAreTheManualPages) {
    for (const char* program : {"voxhive", "voxhive-score"}) {
        SCOPED_TRACE(program);
        const ToolRun help = RunTool(program, {"--help"});
        ASSERT_EQ(help.exitCode, 0);
        EXPECT_EQ(help.out.rfind(std::string("Usage: ") + program, 0), 0u) << help.out;
        const std::set<int> said = Statuses(help.out);
        EXPECT_FALSE(said.empty()) << help.out;
        EXPECT_EQ(said, Statuses(ManualExitStatus(std::string(program) + ".1")));
    }
}
