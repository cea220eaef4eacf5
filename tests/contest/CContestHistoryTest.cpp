// SPDX-License-Identifier: GPL-3.0-or-later
// The contest history file: records read back as written, a damaged line is
// skipped with a warning and kept through later appends, and lines that are
// not records are refused.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>
#include <sstream>

#include "contest/CContestHistory.h"

namespace {

// Checks the history class at two levels: whole files go through Append and Load in a temporary
// directory, while single lines go through RecordLine and ParseRecord with no file. Sample
// supplies the starting record for most tests, and equality is judged largely by writing both
// records out again and comparing the text. Most refusal cases swap one piece of text in a good
// line, so they depend on the exact spelling and spacing RecordLine writes.
ContestHistoryRecord Sample(int verified) {
    ContestHistoryRecord r;
    r.date = "2026-12-25T20:00:00";
    r.mycall = "DL1ABC";
    r.mode = "pileup";
    r.activity = 4;
    r.minutes = 1.5;
    r.ssb = 1;
    r.noise = 1;
    r.seconds = 90.25;
    // The counts follow from verified so that they agree with each other: Sample(3) has 5 QSOs, 3
    // verified, a score of 9 and a raw score of 16.
    r.summary.qsos = verified + 2;
    r.summary.verified = verified;
    r.summary.nil = 1;
    r.summary.dupes = 1;
    r.summary.prefixes = 3;
    r.summary.score = verified * 3;
    r.summary.rawScore = (verified + 1) * 4;
    r.summary.ratePerHour = 120.5;
    r.summary.rateLast10 = 150;
    r.busted = {{"K1ABD", "K1ABC"}};
    r.confusions = {{"C", "D", 1}};
    return r;
}

// A file that can't be opened gives an empty string, so a search in the result then fails instead
// of the read.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Equal lines prove only what RecordLine writes; the direct comparisons also catch a field that it
// leaves out or writes alike for both.
void ExpectSame(const ContestHistoryRecord& a, const ContestHistoryRecord& b) {
    EXPECT_EQ(CContestHistory::RecordLine(a), CContestHistory::RecordLine(b));
    EXPECT_EQ(a.summary.verified, b.summary.verified);
    EXPECT_EQ(a.busted, b.busted);
    EXPECT_DOUBLE_EQ(a.seconds, b.seconds);
}

TEST(CContestHistory, RecordsReadBackAndADamagedLineIsSkippedAndKept) {
    QTemporaryDir dir;
    // The folder "sub" does not exist yet, so the first Append has to create it.
    const std::string path = dir.filePath("sub/contest-history.jsonl").toStdString();
    CContestHistory history(path);
    std::string error;
    ASSERT_TRUE(history.Append(Sample(5), error)) << error;
    // A crash cut the next line short.
    {
        // The block closes the stream, so the fragment is in the file before the next Append opens
        // it.
        std::ofstream out(path, std::ios::app);
        out << R"({"date":"2026-12-25T21:00:00","settings":{"myc)";
    }
    // The fragment has no newline at its end. Append has to end that line first, or this record
    // would be glued to it and lost with it.
    ASSERT_TRUE(history.Append(Sample(7), error)) << error;

    std::vector<ContestHistoryRecord> records;
    std::vector<std::string> warnings;
    ASSERT_TRUE(history.Load(records, warnings));
    ASSERT_EQ(records.size(), 2u);
    ExpectSame(records[0], Sample(5));
    ExpectSame(records[1], Sample(7));
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], path + ": 1 damaged line skipped and kept as it is (line 2)");
    EXPECT_NE(ReadAll(path).find("\"settings\":{\"myc\n"), std::string::npos);
}

TEST(CContestHistory, LinesThatAreNotRecordsAreRefused) {
    const std::string good = CContestHistory::RecordLine(Sample(3));
    // Changes the first match in a copy, so each case differs from the good line in one place. A
    // text that isn't found is reported, and then replace throws because the position is past the
    // end.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        const size_t at = s.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return s.replace(at, from.size(), to);
    };
    ContestHistoryRecord r;
    EXPECT_TRUE(CContestHistory::ParseRecord(good, r));
    // In turn: not an object, a negative count, 9 verified out of 5 QSOs, a number as mode, an
    // object where a list belongs (the old list moves to "x" so the JSON stays valid), a
    // fractional count and a negative time.
    for (const std::string& bad :
         {std::string("[]"), replaced("\"verified\":3", "\"verified\":-3"),
          replaced("\"verified\":3", "\"verified\":9"), replaced("\"mode\":\"pileup\"", "\"mode\":1"),
          replaced("\"busted\":[", "\"busted\":{\"a\":[]},\"x\":["),
          replaced("\"count\":1", "\"count\":1.5"), replaced("\"seconds\":90.25", "\"seconds\":-1")}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(CContestHistory::ParseRecord(bad, r));
    }
}

TEST(CContestHistory, TheContestExchangeAndAidsAreKeptAndAnOldRecordIsWpx) {
    ContestHistoryRecord r = Sample(4);
    r.contest = "naqp";
    r.exchange = "MIKE OH";
    r.aids = {"check_partial", "dupe_warning"};
    const std::string line = CContestHistory::RecordLine(r);
    ContestHistoryRecord back;
    ASSERT_TRUE(CContestHistory::ParseRecord(line, back));
    EXPECT_EQ(back.contest, "naqp");
    EXPECT_EQ(back.exchange, "MIKE OH");
    EXPECT_EQ(back.aids, r.aids);
    EXPECT_EQ(CContestHistory::RecordLine(back), line);

    // A line written before contests were chosen has none of the three.
    std::string old = line;
    // Each piece takes its leading comma with it, so the line is still valid JSON once it is cut
    // out.
    for (const std::string key : {",\"contest\":\"naqp\"", ",\"exchange\":\"MIKE OH\"",
                                  ",\"aids\":[\"check_partial\",\"dupe_warning\"]"}) {
        const size_t at = old.find(key);
        ASSERT_NE(at, std::string::npos) << key << " in " << old;
        old.erase(at, key.size());
    }
    ContestHistoryRecord before;
    ASSERT_TRUE(CContestHistory::ParseRecord(old, before)) << old;
    EXPECT_EQ(before.contest, "wpx");
    EXPECT_EQ(before.exchange, "");
    EXPECT_TRUE(before.aids.empty());
    EXPECT_EQ(before.summary.verified, 4);

    // Missing keys get defaults, but a key that is present must be right: a number or an empty
    // name as contest is refused, and so is a number among the aids.
    for (const auto& [from, to] : std::initializer_list<std::pair<std::string, std::string>>{
             {"\"contest\":\"naqp\"", "\"contest\":7"},
             {"\"contest\":\"naqp\"", "\"contest\":\"\""},
             {"\"aids\":[\"check_partial\"", "\"aids\":[1"}}) {
        std::string bad = line;
        bad.replace(bad.find(from), from.size(), to);
        SCOPED_TRACE(bad);
        EXPECT_FALSE(CContestHistory::ParseRecord(bad, back));
    }
}

TEST(CContestHistory, TalkIsKeptOnlyWhereItWasUsed) {
    const std::string typed = CContestHistory::RecordLine(Sample(4));
    EXPECT_EQ(typed.find("talk"), std::string::npos) << "a session without talk writes nothing new";
    ContestHistoryRecord r = Sample(4);
    r.summary.spoken = 12;
    r.summary.recognised = 9;
    const std::string line = CContestHistory::RecordLine(r);
    EXPECT_NE(line.find("\"talk\":{\"spoken\":12,\"recognised\":9}"), std::string::npos) << line;
    ContestHistoryRecord back;
    ASSERT_TRUE(CContestHistory::ParseRecord(line, back));
    EXPECT_EQ(back.summary.spoken, 12);
    EXPECT_EQ(back.summary.recognised, 9);
    EXPECT_EQ(CContestHistory::RecordLine(back), line);
    // An old record reads as one without talk, and writes back as it was.
    ASSERT_TRUE(CContestHistory::ParseRecord(typed, back));
    // The same record held 12 and 9 from the parse before, so ParseRecord must reset what the line
    // doesn't mention.
    EXPECT_EQ(back.summary.spoken, 0);
    EXPECT_EQ(CContestHistory::RecordLine(back), typed);
    // More recognised than spoken (13 of 12), one count missing, a list instead of an object, and
    // a negative count.
    for (const std::string bad :
         {"\"talk\":{\"spoken\":12,\"recognised\":13}", "\"talk\":{\"spoken\":12}",
          "\"talk\":[12,9]", "\"talk\":{\"spoken\":-1,\"recognised\":0}"}) {
        std::string broken = line;
        const std::string from = "\"talk\":{\"spoken\":12,\"recognised\":9}";
        broken.replace(broken.find(from), from.size(), bad);
        SCOPED_TRACE(broken);
        EXPECT_FALSE(CContestHistory::ParseRecord(broken, back));
    }
}

TEST(CContestHistory, ASessionsRecordSaysItsContestAndTheAidsOn) {
    ContestSettings settings;
    settings.mycall = "K1XX";
    settings.contest = "ss";
    settings.exchange = "A 72 CT";
    LoggedQso busted;
    busted.call = "W2XYA";
    busted.station = "W2XYZ";
    // The logged call differs from the station's, and the pair is expected among the busted calls
    // even with this verdict.
    busted.verdict = QsoVerdict::kNil;
    const ContestHistoryRecord r = CContestHistory::SessionRecord(
        settings, {busted}, ContestSummary{}, 60, "2027-01-01T00:00:00", {"history_fill"});
    EXPECT_EQ(r.contest, "ss");
    EXPECT_EQ(r.exchange, "A 72 CT");
    EXPECT_EQ(r.aids, std::vector<std::string>{"history_fill"});
    ASSERT_EQ(r.busted.size(), 1u);
    EXPECT_EQ(r.busted[0].logged, "W2XYA");
}

}  // namespace
