// SPDX-License-Identifier: GPL-3.0-or-later
// voxhive-score run as a process over files of played and copied calls.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/ToolRun.h"
#include "support/WaveFiles.h"
#include "training/ScoreReport.h"

namespace {

// Runs the scoring program as a separate process and judges it by its exit code, standard output
// and standard error. The fixture writes a small played list and a copied list into its own folder
// before each test, and RunScore hands the tool their paths with the options under test. Some
// tests parse the JSON form or search the table for key phrases, and one compares both forms with
// stored text byte for byte. The others feed wrong arguments, odd bytes and an oversized file.
ToolRun RunScore(const QStringList& args) { return RunTool("voxhive-score", args, 30000); }

class ScoreToolTest : public ::testing::Test {
protected:
    // The played list holds four different calls, as K1ABC stands in it twice. The copied list
    // holds five entries, one for each verdict except that two are correct. The numbers expected
    // in the tests below follow from these two texts, so a change here changes them too.
    void SetUp() override {
        // voxhive-render's log, a bare call, a blank line and a call again.
        Write("played.txt",
              "     1  K1ABC\n     2  W2XYZ\nDL1ABC\n\n     4  K1ABC\n    12  VE3QQ\n");
        Write("copied.txt", "k1abc\r\nW2 XYZ\nDL1ABD\n\nK1ABC\nZZ9ZZZ\n");
    }
    void Write(const std::string& name, const std::string& text) {
        // Binary mode keeps CR, CR LF and NUL bytes as given. The stream is a temporary, so the
        // file is flushed and closed at the end of this statement, before a tool is started on it.
        // Writing a name again replaces what SetUp put there.
        std::ofstream(folder.File(name), std::ios::binary) << text;
    }
    QString File(const std::string& name) { return QString::fromStdString(folder.File(name)); }
    CTempFolder folder;
};

TEST_F(ScoreToolTest, JsonHasExactlyTheKeysAndTheScore) {
    const ToolRun r = RunScore({"--json", File("played.txt"), File("copied.txt")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // With exceptions turned off, bad JSON gives a discarded value, which the next check reports
    // along with the output instead of ending the test in a throw.
    const Json v = Json::parse(r.out, nullptr, false);
    ASSERT_TRUE(v.is_object()) << r.out;
    std::vector<std::string> keys;
    for (const auto& m : v.items()) keys.push_back(m.key());
    // Vectors compare in order, so this fixes the sequence of the keys as well as their names. An
    // added key fails here too.
    EXPECT_EQ(keys, (std::vector<std::string>{"played", "copied", "correct", "busted", "phantom",
                                              "dupes", "missed", "accuracy", "entries",
                                              "missed_calls", "confusions"}));
    // Accuracy is correct over different calls played, 2 / 4 = 0.5. The dupe and the phantom do
    // not lower it.
    const std::pair<const char*, double> numbers[] = {
        {"played", 4},  {"copied", 5}, {"correct", 2}, {"busted", 1},
        {"phantom", 1}, {"dupes", 1},  {"missed", 1},  {"accuracy", 0.5}};
    for (const auto& [key, value] : numbers) EXPECT_EQ(v[key].get<double>(), value) << key;

    const Json& entries = v["entries"];
    // Must stop the test on a mismatch, because the loop below uses the entry index to read a
    // table of five rows.
    ASSERT_EQ(entries.size(), 5u);
    // Copied text, verdict, then the played call it was matched with. DL1ABD is one letter off
    // DL1ABC. ZZ9ZZZ is near no call, and its null means that the key must be absent, not empty.
    const char* expected[][3] = {{"K1ABC", "correct", "K1ABC"},
                                 {"W2XYZ", "correct", "W2XYZ"},
                                 {"DL1ABD", "busted", "DL1ABC"},
                                 {"K1ABC", "dupe", "K1ABC"},
                                 {"ZZ9ZZZ", "phantom", nullptr}};
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i]["copied"], expected[i][0]);
        EXPECT_EQ(entries[i]["verdict"], expected[i][1]);
        if (expected[i][2]) {
            ASSERT_TRUE(entries[i].contains("played"));
            EXPECT_EQ(entries[i]["played"], expected[i][2]);
        } else {
            EXPECT_FALSE(entries[i].contains("played")) << "a phantom has no played call";
        }
    }
    ASSERT_EQ(v["missed_calls"].size(), 1u);
    EXPECT_EQ(v["missed_calls"][0], "VE3QQ");
    // Only the busted pair adds confusions: C was played and D written. Comparing the dumped text
    // also fixes the key order.
    EXPECT_EQ(v["confusions"].dump(), R"([{"played":"C","copied":"D","count":1}])");
}

TEST_F(ScoreToolTest, PlainOutputIsATableWithASummary) {
    const ToolRun r = RunScore({File("played.txt"), File("copied.txt")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Square brackets mark the wrongly copied character. These searches leave column widths free;
    // the stored table compared further down fixes them.
    EXPECT_NE(r.out.find("DL1AB[D]"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("phantom"), std::string::npos);
    EXPECT_NE(r.out.find("accuracy 50.0%"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("missed: VE3QQ"), std::string::npos) << r.out;
}

TEST_F(ScoreToolTest, BadArgumentsAndUnreadableFilesExitTwoNamingTheFile) {
    const std::string missing = folder.File("nowhere.txt");
    // In order: no file, one file, a misspelt option, three files, a missing played file, a
    // missing copied file, and a folder given as the copied file. For the last three the message
    // must hold the path itself.
    const struct {
        QStringList args;
        std::string inError;
    } cases[] = {
        {{}, "give the played file"},
        {{File("played.txt")}, "give the played file"},
        {{"--jsno", File("played.txt"), File("copied.txt")}, "unknown option: --jsno"},
        {{File("played.txt"), File("copied.txt"), File("copied.txt")}, "give the played file"},
        {{QString::fromStdString(missing), File("copied.txt")}, missing},
        {{File("played.txt"), QString::fromStdString(missing)}, missing},
        {{File("played.txt"), QString::fromStdString(folder.Path())}, folder.Path()},
    };
    for (const auto& c : cases) {
        const ToolRun r = RunScore(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args.join(' ').toStdString();
        EXPECT_NE(r.err.find(c.inError), std::string::npos) << r.err;
        // Errors go to standard error alone, so whoever reads standard output gets no partial
        // result.
        EXPECT_TRUE(r.out.empty());
    }
    EXPECT_EQ(RunScore({"--help"}).exitCode, 0);
    const ToolRun version = RunScore({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // test for a prefix.
    EXPECT_EQ(version.out.rfind("voxhive-score ", 0), 0u) << version.out;
}

std::string FileText(const std::string& path) {
    // Binary mode and stream buffer iterators bring every byte across, line ends and spaces
    // included. A file that cannot be opened gives an empty string, which then shows up as a
    // difference.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(ScoreToolTest, OutputIsByteForByteWhatVersion104Printed) {
    // The macro must expand to a string literal, since it is joined to the path by placing the two
    // side by side.
    const std::string data = VOXHIVE_SOURCE_DIR "/tests/tools/data/";
    const QString played = QString::fromStdString(data + "score-played.txt");
    const QString copied = QString::fromStdString(data + "score-copied.txt");
    const ToolRun json = RunScore({"--json", played, copied});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    // A change in spacing, key order or number format fails here even if the scores stay the same.
    EXPECT_EQ(json.out, FileText(data + "score-1.0.4.json"));
    const ToolRun table = RunScore({played, copied});
    ASSERT_EQ(table.exitCode, 0) << table.err;
    EXPECT_EQ(table.out, FileText(data + "score-1.0.4.txt"));
}

TEST_F(ScoreToolTest, TextFilesOfEveryKindAndAnyBytesGiveValidJsonAndWholeVerdicts) {
    // A byte-order mark, CR and CR LF line ends, bytes that are not UTF-8,
    // a NUL, an entry longer than any call and one of 600 characters.
    Write("played.txt", "\xEF\xBB\xBF     1  K1ABC\r     2  W2XYZ\r\n     3  DL1\xff\r\n");
    const std::string longest(600, 'Q');
    // The length of 24 is needed because a NUL would end the string early if it were built from
    // the pointer alone. Those bytes hold the mark and four entries; 21 letters K and 600 letters
    // Q make entries five and six.
    Write("copied.txt", std::string("\xEF\xBB\xBFK1ABC\rW2XYZ\rDL1\xff\rA\0B\r", 24) +
                            std::string(21, 'K') + "\r" + longest + "\n");
    const ToolRun r = RunScore({"--json", File("played.txt"), File("copied.txt")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const Json v = Json::parse(r.out, nullptr, false);
    ASSERT_FALSE(v.is_discarded()) << r.out;
    EXPECT_EQ(v["played"], 3);
    EXPECT_EQ(v["correct"], 3) << r.out;
    EXPECT_EQ(v["missed"], 0) << r.out;
    ASSERT_EQ(v["entries"].size(), 6u);
    EXPECT_EQ(v["entries"][2]["copied"], "DL1\xef\xbf\xbd");  // U+FFFD
    // Compared with its length given, so that the NUL inside the entry counts.
    EXPECT_EQ(v["entries"][3]["copied"], std::string("A\0B", 3));
    EXPECT_EQ(v["entries"][4]["verdict"], "phantom");
    // Entries that are too long are still listed and counted, and the run still exits with 0. The
    // note goes to standard error with the file's line number, so the JSON stays parseable.
    EXPECT_NE(r.err.find("copied.txt:5: longer than a call can be (20 characters)"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("copied.txt:6:"), std::string::npos) << r.err;

    const ToolRun table = RunScore({File("played.txt"), File("copied.txt")});
    ASSERT_EQ(table.exitCode, 0) << table.err;
    EXPECT_NE(table.out.find("   6  " + longest + " phantom"), std::string::npos);
    // The table shows the NUL as a backslash and a zero, two printable characters, and the raw
    // byte must not appear.
    EXPECT_NE(table.out.find("A\\0B"), std::string::npos) << table.out;
    EXPECT_EQ(table.out.find('\0'), std::string::npos);
}

TEST_F(ScoreToolTest, AFileLargerThanAScoreInputMayBeIsRefusedUnread) {
    std::ofstream(folder.File("big.txt")) << "K1ABC\n";
    // Grows the file to 3 GiB, 3221225472 bytes, by size alone. The ull suffix matters, as 3 << 30
    // does not fit in a 32-bit int.
    std::filesystem::resize_file(folder.File("big.txt"), 3ull << 30);
    const ToolRun r = RunScore({File("big.txt"), File("copied.txt")});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("larger than the 64 MB a score input may hold"), std::string::npos)
        << r.err;
}

}  // namespace
