// SPDX-License-Identifier: GPL-3.0-or-later
// voxhive-contest --contest, --exchange and --history: what is refused, and
// what the stations and the operator then send.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <vector>

#include "support/ToolRun.h"

namespace {

// Checks which exchanges voxhive-contest refuses for a contest and what is sent when it accepts
// one. The refusal tests look at exit status, message and the lack of output. The others run a
// short automatic session with a fixed seed and read back its record: Said splits the timeline
// into the operator's and the callers' texts, and the history test compares the JSON logs of two
// sessions. Those sessions need the country file of hamradio-files and are skipped without it.
struct Refusal {
    const char* contest;
    const char* mycall;
    const char* exchange;
    const char* says;  // a part of the message
};

}  // namespace

TEST(ContestExchangeOption, AnExchangeThatDoesNotFitTheContestIsAUsageError) {
    // What fits can depend on the station's own call: in arrldx K1XX is asked for a state and
    // DL1XX for a power. 41 lies just above the zones 1 to 40, and wpx takes no exchange text at
    // all.
    const Refusal cases[] = {
        {"cqww", "DL1XX", "OH", "CQ zone"},
        {"cqww", "DL1XX", "41", "1 to 40"},
        {"arrldx", "K1XX", "100", "state"},
        {"arrldx", "DL1XX", "OH", "power"},
        {"naqp", "K1XX", "MIKE", "name and state"},
        {"ss", "K1XX", "A 72", "section is missing"},
        {"fd", "K1XX", "2G OH", "Field Day class"},
        {"iaru", "DL1XX", "91", "ITU zone"},
        {"wpx", "DL1XX", "14", "nothing"},
        {"nosuch", "DL1XX", "", "no contest \"nosuch\""},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(std::string(c.contest) + " " + c.mycall + " \"" + c.exchange + "\"");
        // The folder of calls does not exist, so the message about the exchange must come before
        // any complaint about the folder. With "-o -" the sound would go to standard output, which
        // is why that has to stay empty.
        const ToolRun run = RunTool("voxhive-contest",
                                    {"--calls", "/nonexistent", "--mycall", c.mycall, "--seed", "1",
                                     "-o", "-", "--contest", c.contest, "--exchange", c.exchange});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

// The timeline's text column of every transmission by who.
std::vector<std::string> Said(const std::string& timelinePath, bool byOperator) {
    std::ifstream in(timelinePath);
    std::vector<std::string> out;
    std::string line;
    // Without this the column titles would count as a transmission by a caller.
    std::getline(in, line);  // the header
    while (std::getline(in, line)) {
        std::vector<std::string> cols;
        std::istringstream row(line);
        for (std::string col; std::getline(row, col, '\t');) cols.push_back(col);
        // The text is the fourth column, so a shorter row has nothing to give and must not be
        // indexed.
        if (cols.size() < 4) continue;
        // The third column says who sends. With byOperator false, everyone who is not the operator
        // is taken.
        if ((cols[2] == "operator") == byOperator) out.push_back(cols[3]);
    }
    return out;
}

TEST(ContestExchangeOption, StationsAndTheOperatorSendTheContestsExchange) {
    if (!QFile::exists("/usr/share/hamradio-files/cty.dat")) GTEST_SKIP() << "no hamradio-files";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string timeline = dir.filePath("t.tsv").toStdString();
    struct Case {
        const char* contest;
        const char* exchange;
        const char* operatorSends;  // his exchange's text after the call and report
        bool zone;                  // a caller sends 59 and a CQ zone, else two words
    };
    // In cqww the report 59 goes before the zone, so "14" is sent as " 59 14"; naqp has no report
    // and sends the name and state alone.
    const Case cases[] = {{"cqww", "14", " 59 14", true}, {"naqp", "MIKE OH", " MIKE OH", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contest);
        const ToolRun run = RunTool("voxhive-contest", {"--calls",
                                                        dir.path(),
                                                        "--mycall",
                                                        "K1XX",
                                                        "--seed",
                                                        "3",
                                                        "--auto",
                                                        "--minutes",
                                                        "1.5",
                                                        "--contest",
                                                        c.contest,
                                                        "--exchange",
                                                        c.exchange,
                                                        "--stations",
                                                        "scp",
                                                        "-o",
                                                        dir.filePath("o.wav"),
                                                        "--timeline",
                                                        QString::fromStdString(timeline),
                                                        "--no-progress"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const std::vector<std::string> op = Said(timeline, true);
        int exchanges = 0;
        // Counts texts that end in the exchange and have something before it: "K1ABC 59 14"
        // counts, a bare " 59 14" does not.
        for (const std::string& t : op)
            if (t.size() > std::string(c.operatorSends).size() &&
                t.compare(t.size() - std::string(c.operatorSends).size(), std::string::npos,
                          c.operatorSends) == 0)
                ++exchanges;
        EXPECT_GT(exchanges, 0) << "the operator never sent his exchange";
        // A caller's exchange is its call's words and then the fields the
        // contest has it send: never today's three-digit serial.
        bool anyExchange = false;
        for (const std::string& t : Said(timeline, false)) {
            std::istringstream words(t);
            std::vector<std::string> w;
            for (std::string x; words >> x;) w.push_back(x);
            // A single word, or the same word twice as in "K1ABC K1ABC", is a caller giving its
            // call. What remains, such as "59 14", is taken as an exchange.
            if (w.size() < 2 || w[0] == w[1]) continue;
            anyExchange = true;
            if (c.zone) {
                ASSERT_EQ(w.size(), 2u) << t;
                EXPECT_EQ(w[0], "59") << t;
                // stoi throws on a word that does not start with a number, which fails the test as
                // well.
                const int zone = std::stoi(w[1]);
                EXPECT_TRUE(zone >= 1 && zone <= 40) << t;
            } else {
                ASSERT_EQ(w.size(), 2u) << t;  // a name and a state, province or prefix
                // A first word that starts with a digit would be a report or a serial number,
                // which this contest does not send.
                EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(w[0][0]))) << t;
            }
        }
        // Without this the test would pass when no caller ever got as far as an exchange.
        EXPECT_TRUE(anyExchange);
    }
}

// Three paths that are no history: a binary file, a missing one and a folder. Each must be refused
// with its own reason, before any sound is written.
TEST(ContestExchangeOption, AHistoryThatCannotBeReadIsRefusedAndNamed) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string binary = dir.filePath("sound.wav").toStdString();
    // The length 20 is given because the text holds zero bytes; without it the string would end
    // after "RIFF". The temporary stream closes at the end of the statement, so the file is
    // complete when the tool reads it.
    std::ofstream(binary) << std::string("RIFF\0\0\0\0WAVEfmt \x10\0\0\0\1\0", 20);
    const struct {
        std::string path;
        const char* says;
    } cases[] = {{binary, "not a call history file"},
                 {dir.filePath("none.txt").toStdString(), "no such file"},
                 {dir.path().toStdString(), "a folder, not a file"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const ToolRun run = RunTool(
            "voxhive-contest", {"--calls", dir.path(), "--mycall", "K1XX", "--seed", "1", "-o",
                                dir.filePath("o.wav"), "--contest", "naqp", "--history",
                                QString::fromStdString(c.path)});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find("--history: "), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_FALSE(QFile::exists(dir.filePath("o.wav")));
    }
}

// A session worked once without a history; then a history giving half of
// the calls worked a name no list draws: those stations send it, the others
// what they drew.
TEST(ContestExchangeOption, StationsInTheHistorySendItsValues) {
    if (!QFile::exists("/usr/share/hamradio-files/cty.dat")) GTEST_SKIP() << "no hamradio-files";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string log = dir.filePath("log.json").toStdString();
    // Both sessions use the same seed and write the same log file, so each result is parsed before
    // the next run replaces it. Parsing does not throw: a broken log gives a value without "qsos",
    // which the checks after each call catch.
    auto run = [&](const QStringList& more) {
        QStringList args = {"--calls", dir.path(), "--mycall", "K1XX", "--seed", "5", "--auto",
                            "--minutes", "3", "--contest", "naqp", "--exchange", "MIKE OH",
                            "--stations", "scp", "-o", dir.filePath("o.wav"), "--log",
                            QString::fromStdString(log), "--no-progress"};
        const ToolRun r = RunTool("voxhive-contest", args + more);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        std::ifstream in(log);
        return nlohmann::json::parse(in, nullptr, false);
    };
    const nlohmann::json before = run({});
    ASSERT_TRUE(before.contains("qsos"));
    std::set<std::string> inFile;
    // The line starting with !!Order!! names the columns for the rows that follow it.
    std::string history = "# worked before\n!!Order!!,Call,Name\n";
    // Takes every other contact: of five, the first, third and fifth go into the file.
    for (std::size_t i = 0; i < before["qsos"].size(); i += 2) {
        const std::string call = before["qsos"][i]["call"];
        inFile.insert(call);
        // Written in small letters here but expected as ZEKE below, so the test also covers the
        // raising to capitals.
        history += call + ",zeke\n";
    }
    ASSERT_FALSE(inFile.empty());
    const std::string path = dir.filePath("history.txt").toStdString();
    std::ofstream(path) << history;

    // The same seed lets stations of the first session turn up again, which is what makes the
    // calls in the file meet callers.
    const nlohmann::json after = run({"--history", QString::fromStdString(path)});
    ASSERT_TRUE(after.contains("qsos"));
    int fromFile = 0, drawn = 0;
    for (const auto& q : after["qsos"]) {
        SCOPED_TRACE(q.dump());
        ASSERT_TRUE(q["received"].is_object());
        const std::string name = q["received"].value("name", "");
        // Calls in the file must send its name, and the rest must not, so a history applied to
        // everybody would fail too.
        if (inFile.count(q["call"])) {
            EXPECT_EQ(name, "ZEKE");
            // The perfect operator logs what he heard: the file's value.
            EXPECT_EQ(q["logged"].value("name", ""), "ZEKE");
            ++fromFile;
        } else {
            EXPECT_NE(name, "ZEKE");
            ++drawn;
        }
    }
    // At least one station from the file must have been worked, or the checks on ZEKE would never
    // have run.
    EXPECT_GT(fromFile, 0);
    EXPECT_GT(drawn + fromFile, 1);
}
