// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/ContestLog.h"

#include <gtest/gtest.h>

namespace {

constexpr std::int64_t kSecond = 11025;

TEST(ContestLog, PrefixOfEachKindOfCall) {
    const struct {
        const char* call;
        const char* prefix;
    } cases[] = {
        {"K1ABC", "K1"},       {"WB2XYZ", "WB2"},      {"K1ABC/3", "K3"},
        {"N8BJQ/KH6", "KH6"},  {"PA/N8BJQ", "PA0"},    {"K1ABC/P", "K1"},
        {"DL2ABC/MM", "DL2"},  {"G4ABC/AM", "G4"},     {"K1ABC/QRP", "K1"},
        {"W1AW/M", "W1"},      {"WB2XYZ/4", "WB4"},    {"K1ABC/3/P", "K3"},
        {"VE3/K1ABC", "VE3"},  {"3DA0RU", "3DA0"},     {"PA/N8BJQ/P", "PA0"},
        {"ABC", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(CallPrefix(c.call), c.prefix) << c.call;
}

LoggedQso Entry(double seconds, const char* call, const char* rst, const char* nr) {
    LoggedQso q;
    q.atSample = static_cast<std::int64_t>(seconds * kSecond);
    q.call = call;
    q.rst = rst;
    q.nr = nr;
    return q;
}

TEST(ContestLog, EachVerdictAndTheScores) {
    const std::vector<StationQso> worked = {
        {"K1ABC", 14, "N0XX", 1, 0},   {"WB2XYZ", 203, "N0XX", 2, 0},
        {"K1ABD", 7, "N0XX", 3, 0},    {"DL2ABC/P", 99, "N0XX", 4, 0},
        {"PA/N8BJQ", 5, "N0XX", 5, 0},
    };
    std::vector<LoggedQso> log = {
        Entry(10, "K1ABC", "59", "014"),     // ok: the number as typed, zeros and all
        Entry(20, "WB2XYZ", "59", "204"),    // nr
        Entry(30, "K1ABD", "57", "7"),       // rst
        Entry(40, "K1ABX", "59", "7"),       // nil: busted, nobody of that call worked
        Entry(50, "K1ABC", "59", "14"),      // dup
        Entry(60, "DL2ABC/P", "59", "99"),   // ok
        Entry(70, "PA/N8BJQ", "59", "5"),    // ok
        Entry(80, "W9NIL", "59", "1"),       // nil: never got a TU
    };
    const ContestSummary s = CheckContestLog(log, worked, 10 * 60 * kSecond);
    const QsoVerdict want[] = {QsoVerdict::kOk,  QsoVerdict::kNr, QsoVerdict::kRst,
                               QsoVerdict::kNil, QsoVerdict::kDup, QsoVerdict::kOk,
                               QsoVerdict::kOk,  QsoVerdict::kNil};
    for (std::size_t i = 0; i < log.size(); ++i)
        EXPECT_EQ(log[i].verdict, want[i]) << i << " " << log[i].call;
    EXPECT_EQ(s.qsos, 8);
    EXPECT_EQ(s.verified, 3);
    EXPECT_EQ(s.dupes, 1);
    EXPECT_EQ(s.nil, 2);
    EXPECT_EQ(s.nr, 1);
    EXPECT_EQ(s.rst, 1);
    // K1, DL2 and PA0 among the verified.
    EXPECT_EQ(s.prefixes, 3);
    EXPECT_EQ(s.score, 9);
    // The log alone: seven calls (the dupe aside) of K1, WB2, DL2, PA0 and W9.
    EXPECT_EQ(s.rawPrefixes, 5);
    EXPECT_EQ(s.rawScore, 35);
    EXPECT_DOUBLE_EQ(s.ratePerHour, 48);
    // The last eight span 70 s: seven intervals of 10 s.
    EXPECT_DOUBLE_EQ(s.rateLast10, 360);
    ASSERT_EQ(s.blocks.size(), 2u);
    EXPECT_EQ(s.blocks[0], 8);
    EXPECT_EQ(s.blocks[1], 0);
}

TEST(ContestLog, TheReportToLogIsTheOneTheStationGave) {
    // A LID that gave 57: 57 is right, 59 wrong; one that gave none counts as 59.
    Exchange lid;
    lid.Set(ExchangeField::kRst, "57");
    lid.Set(ExchangeField::kSerial, "7");
    const std::vector<StationQso> worked = {{"K1ABD", 7, "N0XX", 1, 0, lid},
                                            {"W2LID", 9, "N0XX", 2, 0, lid},
                                            {"K1ABC", 14, "N0XX", 3, 0}};
    std::vector<LoggedQso> log = {Entry(10, "K1ABD", "57", "7"), Entry(20, "W2LID", "59", "9"),
                                  Entry(30, "K1ABC", "57", "14")};
    const ContestSummary s = CheckContestLog(log, worked, 10 * 60 * kSecond);
    EXPECT_EQ(log[0].verdict, QsoVerdict::kOk);
    EXPECT_EQ(log[1].verdict, QsoVerdict::kRst);
    EXPECT_EQ(log[2].verdict, QsoVerdict::kRst);
    EXPECT_EQ(s.verified, 1);
    EXPECT_EQ(s.rst, 2);
}

TEST(ContestLog, AStationWorkedTwiceMatchesItsOwnQsoEachTime) {
    // Worked again after its serial moved on: the second entry is a dupe in
    // the log, whatever number it carries.
    const std::vector<StationQso> worked = {{"K1ABC", 14, "N0XX", 1, 0},
                                            {"K1ABC", 20, "N0XX", 2, 0}};
    std::vector<LoggedQso> log = {Entry(1, "K1ABC", "59", "14"), Entry(2, "K1ABC", "59", "20")};
    const ContestSummary s = CheckContestLog(log, worked, 301 * kSecond);
    EXPECT_EQ(log[0].verdict, QsoVerdict::kOk);
    EXPECT_EQ(log[1].verdict, QsoVerdict::kDup);
    EXPECT_EQ(s.score, 1);
    // 301 s reach into a second block.
    EXPECT_EQ(s.blocks.size(), 2u);
    EXPECT_EQ(s.rateLast10, 3600);
}

TEST(ContestLog, EmptyLogScoresNothing) {
    std::vector<LoggedQso> log;
    const ContestSummary s = CheckContestLog(log, {}, 60 * kSecond);
    EXPECT_EQ(s.qsos, 0);
    EXPECT_EQ(s.score, 0);
    EXPECT_EQ(s.rawScore, 0);
    EXPECT_EQ(s.ratePerHour, 0);
    EXPECT_EQ(s.blocks, std::vector<int>{0});
}

}  // namespace
