// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "rules/CallHistory.h"
#include "rules/ContestRegistry.h"
#include "tests/rules/RulesStations.h"

namespace {

// Runs call history text through the reader and checks what comes out: rows keyed by call,
// numbered problems for damaged lines, and an error when the file itself is refused. Write puts
// exact bytes on disk, ReadCallHistory parses them, and the rows then go through Find,
// HistoryExchange or HistoryValues. The directory made in SetUp is removed after each test, so no
// file carries over from one test to the next.
class RulesCallHistory : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // directory.
        m_dir = std::filesystem::temp_directory_path() /
                ("voxhive-history-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }
    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = (m_dir / name).string();
        // Binary mode keeps the \r\n pairs and the byte order mark as written. The temporary
        // stream closes at the end of this statement, so the file is complete before its path is
        // returned.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    std::filesystem::path m_dir;
};

TEST_F(RulesCallHistory, ColumnsFromTheOrderLineAndCommentsSkipped) {
    // The byte order mark sits before the '#', so the first line counts as a comment only if the
    // mark is dropped. CRLF and LF endings are mixed on purpose.
    const std::string path = Write("ss.txt",
                                   "\xEF\xBB\xBF# a comment\r\n"
                                   "!!Order!!,Call,Name,Sect,State,CK,Prec\r\n"
                                   "K1ABC,Bob,CT,CT,72,A\r\n"
                                   "\n"
                                   "  # indented comment\n"
                                   "w6xyz, Ann , SDG , CA , 99\n"
                                   "VE3ABC,Jim,ONS,ON,,,\n");
    const CallHistory h = ReadCallHistory(path);
    EXPECT_EQ(h.error, "");
    // front() is evaluated only when the check fails, that is when the list has an entry.
    EXPECT_TRUE(h.problems.empty()) << h.problems.front();
    ASSERT_EQ(h.rows.size(), 3u);
    ASSERT_NE(h.Find("W6XYZ"), nullptr);
    EXPECT_EQ(h.Find("W6XYZ")->at("NAME"), "ANN");
    // This line stops at the CK column, so PREC has no key at all rather than an empty value.
    EXPECT_EQ(h.Find("W6XYZ")->count("PREC"), 0u);
    const Exchange e =
        HistoryExchange(*FindContest("ss"), Station("K1ABC", "K", "NA", 5, 8), *h.Find("K1ABC"));
    EXPECT_EQ(e.Get(ExchangeField::kSection), "CT");
    EXPECT_EQ(e.Get(ExchangeField::kCheck), "72");
    EXPECT_EQ(e.Get(ExchangeField::kPrecedence), "A");
    EXPECT_EQ(e.Get(ExchangeField::kName), "BOB");
}

TEST_F(RulesCallHistory, DamagedLinesAreReportedByNumberAndTheRestIsKept) {
    // Lines count from 1 with the order line included: 3 has a field too many, 4 no valid call, 5
    // a control character, 6 is too long and 7 is a second order line.
    const std::string path = Write("bad.txt",
                                   "!!Order!!,Call,Name\n"
                                   "K1ABC,BOB\n"
                                   "K1XYZ,BOB,EXTRA\n"
                                   "NOTACALL,JIM\n"
                                   "W2ABC,J\x01M\n" +
                                       std::string(2000, 'X') +
                                       "\n"
                                       "!!Order!!,Name,Call\n"
                                       "W3ABC,TOM\n");
    const CallHistory h = ReadCallHistory(path);
    EXPECT_EQ(h.error, "");
    ASSERT_EQ(h.problems.size(), 5u);
    // rfind from position 0 matches only at the start, so this is a prefix test.
    EXPECT_EQ(h.problems[0].rfind("line 3: ", 0), 0u) << h.problems[0];
    EXPECT_EQ(h.problems[1].rfind("line 4: ", 0), 0u) << h.problems[1];
    EXPECT_EQ(h.problems[2].rfind("line 5: ", 0), 0u) << h.problems[2];
    EXPECT_EQ(h.problems[3].rfind("line 6: ", 0), 0u) << h.problems[3];
    EXPECT_EQ(h.problems[4].rfind("line 7: ", 0), 0u) << h.problems[4];
    EXPECT_EQ(h.rows.size(), 2u);  // K1ABC, and W3ABC under the first order
    EXPECT_NE(h.Find("K1ABC"), nullptr);
    EXPECT_NE(h.Find("W3ABC"), nullptr);
}

TEST_F(RulesCallHistory, OnlyARegularFileOfBoundedSizeIsRead) {
    EXPECT_NE(ReadCallHistory((m_dir / "none.txt").string()).error, "");
    EXPECT_NE(ReadCallHistory(m_dir.string()).error.find("not a regular file"), std::string::npos);
    // A blocking open of a FIFO waits for a writer, so a reader that opened it that way would hang
    // here instead of failing.
    const std::string fifo = (m_dir / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_NE(ReadCallHistory(fifo).error.find("not a regular file"), std::string::npos);
    const std::string big = Write("big.txt", "K1ABC,BOB\n");
    // Growing the file by resize pads it with zero bytes to one byte past the limit. The good
    // first line must not survive as a row.
    std::filesystem::resize_file(big, kCallHistoryMaxBytes + 1);
    const CallHistory h = ReadCallHistory(big);
    EXPECT_NE(h.error.find("larger than"), std::string::npos);
    EXPECT_TRUE(h.rows.empty());
    // Many damaged lines: a bounded list of them.
    std::string text;
    for (int i = 0; i < 500; ++i) text += "??,X\n";
    EXPECT_EQ(ParseCallHistory(text).problems.size(), kCallHistoryMaxProblems + 1);
}

TEST_F(RulesCallHistory, DebiansDokListReadsWhole) {
    if (!std::filesystem::exists(DefaultDokFile())) GTEST_SKIP() << "hamradio-files not installed";
    const CallHistory h = ReadCallHistory(DefaultDokFile());
    EXPECT_EQ(h.error, "");
    EXPECT_TRUE(h.problems.empty()) << h.problems.front();
    // Floors rather than exact counts, so the installed list may change a little without failing
    // the test.
    EXPECT_GT(h.rows.size(), 3000u);
    const std::vector<std::string> doks =
        HistoryValues(*FindContest("wag"), h, ExchangeField::kDok);
    EXPECT_GT(doks.size(), 500u);
    ASSERT_NE(h.Find("DA0AA"), nullptr);
    EXPECT_EQ(
        HistoryExchange(*FindContest("wag"), Station("DA0AA", "DL", "EU", 14, 28), *h.Find("DA0AA"))
            .Get(ExchangeField::kDok),
        "B06");
}

}  // namespace
