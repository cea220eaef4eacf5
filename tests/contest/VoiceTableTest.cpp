// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "contest/ContestReports.h"
#include "contest/ContestSettings.h"
#include "contest/VoiceTable.h"
#include "support/FifoWatchdog.h"
#include "support/WaveFiles.h"

namespace {

// Checks that names and bytes from outside are dropped, refused or replaced before they reach a
// report, a message or a speech engine. The table tests write calls.tsv into a temporary folder
// and hand ReadVoiceTable the folder; it returns rows keyed by file name and puts any complaint in
// a string. CallOfFile takes such a map, built by hand here. Each test builds its own data, so
// their order does not matter.
void WriteText(const std::string& path, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // test reads it.
    std::ofstream(path, std::ios::binary) << text;
}

// Rows whose names could split a row, act on a terminal or reach a speech
// engine as a path are left out; the good ones are read.
TEST(VoiceTable, KeepsOnlyRowsWhoseNamesAreData) {
    CTempFolder folder;
    WriteText(folder.File("calls.tsv"),
              "file\tcall\tengine\tvoice\tspeed\tpitch\n"
              "k1abc.wav\tK1ABC\tespeak\tgmw/en-US+m3\t100\t100\n"
              "long.wav\tK2ABC\tespeak\tgmw/en-US+" +
                  std::string(37, 'm') +
                  "\t100\t100\n"
                  "path.wav\tK3ABC\tespeak\t../../../../../../etc/passwd\t100\t100\n"
                  "flite.wav\tK4ABC\tflite\t/etc/passwd\t100\t100\n"
                  "esc.wav\tK5\x1b[2JABC\tespeak\tgmw/en\t100\t100\n"
                  "bad\xFF.wav\tK6ABC\tespeak\tgmw/en\t100\t100\n"
                  "w1aw.wav\tW1AW\tflite\tslt\t90\t110\n");
    std::string problem;
    const auto rows = ReadVoiceTable(folder.Path(), &problem);
    // Dropping five of the seven rows is not a problem to report; the string stays empty.
    EXPECT_EQ(problem, "");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows.at("k1abc.wav").voice.name, "gmw/en-US+m3");
    EXPECT_EQ(rows.at("w1aw.wav").voice.engine, "flite");
}

// A table that is no file to read gives no rows and says why, at once.
TEST(VoiceTable, ATableThatIsNoFileIsSaidAndNotWaitedOn) {
    enum class Make { kFifo, kFolder, kLarge, kZero };
    for (const Make make : {Make::kFifo, Make::kFolder, Make::kLarge, Make::kZero}) {
        CTempFolder folder;
        const std::string table = folder.File("calls.tsv");
        std::unique_ptr<CFifoWatchdog> fifo;
        // Declared after folder, so it is destroyed before it.
        if (make == Make::kFifo) fifo = std::make_unique<CFifoWatchdog>(table);
        if (make == Make::kFolder) std::filesystem::create_directory(table);
        if (make == Make::kLarge) {
            WriteText(table, "x");
            // Resizing needs an existing file, hence the one byte first; 5u << 20 makes it
            // 5,242,880 bytes.
            std::filesystem::resize_file(table, 5u << 20);
        }
        // Reading this link never meets an end of file, so a reader without a limit would not
        // return.
        if (make == Make::kZero) std::filesystem::create_symlink("/dev/zero", table);
        const auto start = std::chrono::steady_clock::now();
        std::string problem;
        const auto rows = ReadVoiceTable(folder.Path(), &problem);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
        EXPECT_TRUE(rows.empty());
        // Searching back from position 0 can match only there, so the message must start with the
        // table's path.
        EXPECT_EQ(problem.rfind(table + ": ", 0), 0u) << problem;
    }
}

TEST(VoiceTable, AFileIsAStationOnlyWhenItsNameIsACall) {
    std::map<std::string, VoiceRow> rows;
    rows["x.wav"].call = "DL2ABC/P";
    rows["y.wav"].call = "K1\x1b[31m";
    const struct {
        std::string file;
        std::string call;
    } cases[] = {
        {"k1abc.wav", "K1ABC"},
        {"x.wav", "DL2ABC/P"},  // the row's call
        {"y.wav", "Y"},         // a row's call that is none: the name's
        {"k1\nabc.wav", ""},
        {"k1\tabc.wav", ""},
        {"k1\x1b[2J.wav", ""},
        {"$(id).wav", ""},
        {"K1\xFF.wav", ""},
        {"k1 abc.wav", ""},
        {std::string(21, 'K') + ".wav", ""},
    };
    // A valid call in the row wins, else the upper-cased name without its extension; if that is no
    // call either, the result is empty, as for 21 letters.
    for (const auto& c : cases) EXPECT_EQ(CallOfFile(c.file, rows), c.call) << c.file;
}

TEST(ContestSettings, AnOperatorVoiceThatCouldBeAPathIsRefused) {
    for (const std::string& name :
         {std::string("gmw/en-US+") + std::string(37, 'm'), std::string("../../../etc/passwd"),
          std::string("gmw/en\x1b[2J")}) {
        ContestSettings s;
        s.mycall = "K1ABC";
        s.callFolder = "/tmp";
        s.operatorVoice.name = name;
        const std::string why = CheckContestSettings(s);
        EXPECT_NE(why.find("is not a voice's name"), std::string::npos) << why;
        // The message may not repeat the raw escape byte of the third name, which a terminal would
        // obey.
        EXPECT_EQ(why.find('\x1b'), std::string::npos) << why;
    }
}

// nlohmann's writer threw on a call that is not UTF-8, ending the tool.
TEST(ContestReports, ALogWithBytesThatAreNotUtf8IsWritten) {
    ContestSettings s;
    s.mycall = "K1ABC";
    LoggedQso q;
    // Neither 0xFF nor 0xFE can occur in valid UTF-8.
    q.call = "K1\xFF\xFE";
    ContestSummary summary;
    std::string json;
    ASSERT_NO_THROW(json = ContestLogJson(s, {q}, summary));
    // EF BF BD is U+FFFD, the replacement character, here straight after the readable K1.
    EXPECT_NE(json.find("K1\xEF\xBF\xBD"), std::string::npos);
}

}  // namespace
