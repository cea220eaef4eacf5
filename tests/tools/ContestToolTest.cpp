// SPDX-License-Identifier: GPL-3.0-or-later
// voxhive-contest run as a process over temporary call folders.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/FifoWatchdog.h"
#include "support/ToolRun.h"
#include "support/WaveFiles.h"

namespace {

// Runs voxhive-contest as a separate process and judges it by its exit code, its two output
// streams and the files it leaves behind. The fixture gives each test one folder of call
// recordings and one for scripts and outputs, and a common argument list with a fixed seed, to
// which the tests append options. Successful runs exit 0, a refused output or a folder without a
// usable call exits 1, and a bad argument or script exits 2. Files holding old text show that a
// refused run wrote nothing, and runs repeated with equal arguments must agree byte for byte.
constexpr int kSecond = 11025;

ToolRun RunContest(const QStringList& args) { return RunTool("voxhive-contest", args); }

// The bytes are taken as they are, with nothing decoded, so this serves for wave files with zero
// bytes as well as for text.
std::string ReadText(const std::string& path) {
    const WaveBytes bytes = ReadFileBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

// Google Test makes a new fixture for each test, so one test may overwrite the script or leave
// outputs behind without another seeing them.
class ContestTool : public ::testing::Test {
protected:
    void SetUp() override {
        // Short buzzes; without a voice table their voices come from the seed.
        WriteToneCalls(m_calls);
        // ScriptedRunWritesItsFilesAndIsTheSameEachTime depends on these exact lines: four of them
        // are spoken, "log" makes the one QSO, and the last time, 12, sets the length of the
        // sound. A change here must be carried over to the values expected there.
        WriteFileBytes(m_out.File("script.txt"), Bytes("0 cq\n"
                                                        "4 exch K1ABC\n"
                                                        "8 log K1ABC 59 1\n"
                                                        "8 tu\n"
                                                        "12 call W2X?\n"));
    }
    static WaveBytes Bytes(const std::string& text) { return WaveBytes(text.begin(), text.end()); }
    // Tests append their own options after these, so an option can be given twice, as with
    // "--mycall" in the bad argument cases. The path may also be "-" for standard output.
    // "--messages" names an entry that the fixture does not create.
    QStringList Args(const std::string& out) const {
        // This pair has to stay first: FolderWithoutAReadableCallExitsOne puts another folder in
        // place of element 1.
        return {"--calls",    QString::fromStdString(m_calls.Path()),
                "--mycall",   "n0xx",
                "--seed",     "17",
                "--messages", QString::fromStdString(m_out.File("none")),
                "--no-progress",
                "-o",         QString::fromStdString(out)};
    }

    CTempFolder m_calls;
    // Kept apart from m_calls so that the wave files written by a run do not land in the folder
    // given to "--calls" and become call files of the next run.
    CTempFolder m_out;
};

// Every output is checked before any work: nothing is written when one of
// them cannot be, and nothing of the user's is replaced.
TEST_F(ContestTool, OutputsAreCheckedTogetherBeforeAnyIsWritten) {
    const std::string out = m_out.File("out.wav");
    const std::string log = m_out.File("log.json");
    // Both outputs exist beforehand with known text, so creating, emptying or replacing either one
    // shows up in the comparisons after each run.
    WriteFileBytes(out, Bytes("old"));
    WriteFileBytes(log, Bytes("old log"));
    const QString script = QString::fromStdString(m_out.File("script.txt"));
    // Nothing else in this test makes the pipe that a case below names and lstat looks for at the
    // end, so this object has to come before the loop and outlive it.
    CFifoWatchdog fifo(m_out.File("pipe"));
    // The messages are strings built at run time because several hold temporary paths. Each is
    // only a piece of the expected error, so the wording around it is free.
    const struct {
        QStringList extra;
        std::string message;
    } cases[] = {
        {{"--log", QString::fromStdString(log), "--cabrillo", "/nonexistent/x.log"},
         "/nonexistent/x.log: its folder"},
        {{"--log", QString::fromStdString(out)}, out + ": given for two outputs"},
        {{"--log", QString::fromStdString(log), "--timeline", QString::fromStdString(log)},
         log + ": given for two outputs"},
        {{"--script", script, "--log", script}, m_out.File("script.txt") + ": it is an input"},
        {{"--log", QString::fromStdString(m_out.File("pipe"))}, "pipe: it is a named pipe"},
        {{"--log", "/dev/null"}, "/dev/null: it is a device"},
        {{"--log", QString::fromStdString(m_out.Path())}, ": it is a folder"},
    };
    for (const auto& c : cases) {
        // The path after "-o" could be written in every case; only the appended options are at
        // fault. A tool that opened its outputs one by one would already have replaced out.wav
        // when it reached the bad one.
        const ToolRun r = RunContest(Args(out) + QStringList{"--minutes", "0.2"} + c.extra);
        EXPECT_EQ(r.exitCode, 1) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(ReadText(out), "old") << c.message;
        EXPECT_EQ(ReadText(log), "old log") << c.message;
    }
    // lstat looks at the path itself and does not follow a link, so this passes only if the pipe
    // is still there and no ordinary file has taken its place.
    struct stat info {};
    ASSERT_EQ(lstat(m_out.File("pipe").c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    // With a start position of 0, rfind can match only at the beginning, so this asks whether the
    // script still starts with its first line after being named as the log too.
    EXPECT_EQ(ReadText(m_out.File("script.txt")).rfind("0 cq\n", 0), 0u);
}

// Call files whose names are no call are left out, said once; a log of
// names that are not UTF-8 is no crash.
TEST_F(ContestTool, CallFilesNamedWithControlsOrBadBytesAreNoCalls) {
    // Half a second, 5512 samples, at one level: valid sound, so that the name alone can be the
    // reason for leaving a file out.
    std::vector<int16_t> samples(kSecond / 2, 3000);
    // The names hold a line break, a tab, an escape sequence, shell characters and a byte that is
    // not valid UTF-8. A hex escape takes in every hex digit that follows, so the characters after
    // \x1b and \xFF must not be such digits.
    for (const char* name :
         {"K1\nAB.WAV", "K1\tAB.WAV", "K1\x1b[2J.WAV", "$(id).WAV", "K1\xFF.WAV"})
        WriteFileBytes(m_calls.File(name), MakeWaveBytes(samples));
    const std::string out = m_out.File("out.wav");
    const std::string log = m_out.File("log.json");
    const std::string cabrillo = m_out.File("log.cbr");
    const ToolRun r = RunContest(Args(out) + QStringList{"--auto", "--minutes", "0.5", "--log",
                                                         QString::fromStdString(log), "--cabrillo",
                                                         QString::fromStdString(cabrillo)});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // One line has to count all five files, so adding a name to the list above changes this
    // number.
    EXPECT_NE(r.err.find("5 call files left out: the name is no call sign"), std::string::npos)
        << r.err;
    const std::string cbr = ReadText(cabrillo);
    EXPECT_EQ(cbr.find('\x1b'), std::string::npos);
    // The search is for capitals because the Cabrillo log shows calls that way: "n0xx" from Args
    // comes out as "N0XX".
    EXPECT_EQ(cbr.find("$(ID)"), std::string::npos);
    // The parser throws on a string that is not valid UTF-8 as well as on broken syntax, so a raw
    // \xFF copied from a file name would be caught here.
    EXPECT_NO_THROW(nlohmann::json::parse(ReadText(log)));
}

// "-o -" writes the sound to standard output as sound tools write to a pipe:
// the sizes left open, the samples those of the file; "--" ends the options.
TEST_F(ContestTool, DashWritesAStreamToStandardOutput) {
    const std::string file = m_out.File("file.wav");
    // Both runs share these options and the seed from Args, so only the destination differs and
    // the samples can be compared.
    const QStringList common = {"--auto", "--minutes", "0.2"};
    const ToolRun toFile = RunContest(Args(file) + common);
    ASSERT_EQ(toFile.exitCode, 0) << toFile.err;
    const ToolRun toPipe = RunContest(Args("-") + common);
    ASSERT_EQ(toPipe.exitCode, 0) << toPipe.err;
    const std::string written = ReadText(file);
    // The header takes 44 bytes. This has to stop the test on a short output, because substr
    // throws when its start lies past the end.
    ASSERT_GT(toPipe.out.size(), 44u);
    EXPECT_EQ(toPipe.out.substr(0, 4), "RIFF");
    // Bytes 4 to 7 hold the RIFF size and bytes 40 to 43 the data size. A pipe cannot be rewound
    // to fill them in once the length is known, so both are expected with all bits set.
    EXPECT_EQ(toPipe.out.substr(4, 4), std::string(4, '\xFF'));
    EXPECT_EQ(toPipe.out.substr(40, 4), std::string(4, '\xFF'));
    // The comparison starts after the header, where the two outputs differ in their sizes. It also
    // proves that no text was mixed into the sound, which is why the summary is looked for on the
    // other stream.
    EXPECT_EQ(toPipe.out.substr(44), written.substr(44));
    EXPECT_NE(toPipe.err.find("QSOs"), std::string::npos) << "the summary on standard error";
    const ToolRun extra = RunContest(Args(file) + common + QStringList{"--", "more"});
    EXPECT_EQ(extra.exitCode, 2);
    EXPECT_NE(extra.err.find("unexpected argument more"), std::string::npos) << extra.err;
    // The "--" alone is accepted; it was the word after it that made the run above fail.
    EXPECT_EQ(RunContest(Args(file) + common + QStringList{"--"}).exitCode, 0);
}

TEST_F(ContestTool, HelpAndVersion) {
    // Neither request goes through Args: both have to work without a call sign or a folder of
    // calls.
    const ToolRun help = RunContest({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--script FILE"), std::string::npos);
    EXPECT_NE(help.out.find("--monitor DB|off"), std::string::npos);
    const ToolRun version = RunContest({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out.rfind("voxhive-contest ", 0), 0u) << version.out;
    // The same licence lines as the other tools.
    EXPECT_NE(version.out.find("\nLicense GPLv3+: GNU GPL version 3 or later "
                               "<https://gnu.org/licenses/gpl.html>.\n"),
              std::string::npos)
        << version.out;
    EXPECT_NE(version.out.find("\nThere is NO WARRANTY, to the extent permitted by law.\n"),
              std::string::npos)
        << version.out;
}

TEST_F(ContestTool, BadArgumentsAndScriptsExitTwoAndWriteNothing) {
    const std::string out = m_out.File("out.wav");
    WriteFileBytes(out, Bytes("old"));
    WriteFileBytes(m_out.File("bad.txt"), Bytes("0 cq\n2 exch\n"));
    // Some values are malformed, such as "14150x". Others have the right form and fail on meaning:
    // 2026-02-30 is no day of the calendar, and a band from 14350 to 14150 runs backwards although
    // each end is accepted alone.
    const struct {
        QStringList extra;
        const char* message;
    } cases[] = {
        {{"--mycall", "K-1"}, "--mycall: \"K-1\" is not a call sign"},
        {{"--mycall", "ABC"}, "--mycall: \"ABC\" is not a call sign"},
        {{"--activity", "10"}, "--activity takes 1 to 9"},
        {{"--mode", "contest"}, "--mode takes pileup, single, sp or both"},
        {{"--band-from", "999"}, "--band-from takes kHz (14150) or Hz (14150000)"},
        {{"--band-to", "14150x"}, "--band-to takes kHz"},
        {{"--band-from", "14350", "--band-to", "14150"}, "the band segment: "},
        {{"--runners", "0"}, "--runners takes 1 to 60"},
        {{"--monitor", "loud"}, "--monitor takes -60 to 0 (dB) or off"},
        {{"--minutes", "0"}, "--minutes takes more than 0"},
        {{"--stations", "all"}, "--stations takes scp or folder"},
        {{"--hour", "48"}, "--hour takes 0 to 47"},
        {{"--start", "2026-02-30T00:00Z"}, "--start takes YYYY-MM-DDTHH:MMZ"},
        {{"--start", "2026-11-28 06:30"}, "--start takes YYYY-MM-DDTHH:MMZ"},
        {{"--auto", "--script", QString::fromStdString(m_out.File("script.txt"))},
         "--script and --auto cannot be used together"},
        {{"--frobnicate"}, "unknown option --frobnicate"},
        {{"--script", QString::fromStdString(m_out.File("bad.txt"))},
         "bad.txt: line 2: exch needs the call sent"},
        {{"--script", QString::fromStdString(m_out.File("missing.txt"))},
         "missing.txt: no such file"},
        // The script is a file of the user's: never waited on nor read
        // without end, nor run as an empty one.
        {{"--script", QString::fromStdString(m_out.File("pipe"))}, "pipe: it is a named pipe"},
        {{"--script", "/dev/zero"}, "/dev/zero: it is a device"},
        {{"--script", QString::fromStdString(m_out.Path())}, ": it is a folder"},
    };
    // The table above only stores the path of the pipe; the pipe has to be there by the time the
    // loop runs the tool on it.
    CFifoWatchdog fifo(m_out.File("pipe"));
    for (const auto& c : cases) {
        // The appended options come last, so for "--mycall" the message must quote the second
        // value and not the valid one from Args.
        const ToolRun r = RunContest(Args(out) + c.extra);
        // The status is 2 because the command line or script is at fault. The same named pipe
        // given to "--log" as an output exits 1 in the test of the outputs.
        EXPECT_EQ(r.exitCode, 2) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(ReadText(out), "old") << c.message;
    }
    // The list is written out because Args would supply the very option that has to be absent.
    const ToolRun noCall = RunContest({"--calls", QString::fromStdString(m_calls.Path()), "--seed",
                                       "1", "-o", QString::fromStdString(out)});
    EXPECT_EQ(noCall.exitCode, 2);
    EXPECT_NE(noCall.err.find("--mycall CALL is needed"), std::string::npos) << noCall.err;
}

TEST_F(ContestTool, ModeTakesEachModeByNameAndRefusesOthers) {
    if (!std::filesystem::exists("/usr/share/hamradio-files/cty.dat"))
        GTEST_SKIP() << "no hamradio-files";
    WriteFileBytes(m_out.File("cq.txt"), Bytes("0 cq\n1 end\n"));
    // "BOTH" and "both " stand beside "both" to show that names are matched exactly, with capitals
    // and spaces counting.
    const struct {
        const char* value;
        const char* mode;  // in the log; null: refused
        bool freq;         // each QSO's freq in the log, a freq column in the timeline
    } cases[] = {
        {"pileup", "pileup", false}, {"single", "single", false}, {"sp", "sp", true},
        {"both", "both", true},      {"BOTH", nullptr, false},    {"run", nullptr, false},
        {"both ", nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const ToolRun r =
            RunContest(Args(m_out.File("m.wav")) +
                       QStringList{"--mode", c.value, "--stations", "scp", "--script",
                                   QString::fromStdString(m_out.File("cq.txt")), "--log",
                                   QString::fromStdString(m_out.File("m.json")), "--timeline",
                                   QString::fromStdString(m_out.File("m.tsv"))});
        // A refused run has to leave the loop here: m.json and m.tsv may still be there from an
        // earlier accepted mode and would say nothing about this one.
        if (!c.mode) {
            EXPECT_EQ(r.exitCode, 2);
            EXPECT_NE(r.err.find("--mode takes pileup, single, sp or both"), std::string::npos)
                << r.err;
            continue;
        }
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(nlohmann::json::parse(ReadText(m_out.File("m.json")))["mode"], c.mode);
        const std::string tsv = ReadText(m_out.File("m.tsv"));
        // Only the header line is searched, and the tab before the name keeps text within another
        // column from matching. The comparison works both ways, so a freq column in "pileup" or
        // "single" fails too.
        EXPECT_EQ(tsv.substr(0, tsv.find('\n')).find("\tfreq") != std::string::npos, c.freq);
    }
}

TEST_F(ContestTool, FolderWithoutAReadableCallExitsOne) {
    CTempFolder empty;
    WriteFileBytes(empty.File("JUNK.WAV"), Bytes("not a wave file"));
    const std::string out = m_out.File("out.wav");
    WriteFileBytes(out, Bytes("old"));
    QStringList args = Args(out);
    // Replaces the folder that follows "--calls", so the only call file on offer is one that
    // cannot be read as sound.
    args[1] = QString::fromStdString(empty.Path());
    const ToolRun r =
        RunContest(args + QStringList{"--stations", "folder", "--auto", "--minutes", "0.1"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("no readable call file"), std::string::npos) << r.err;
    EXPECT_EQ(ReadText(out), "old");
    // The world's stations need no call file: they are spoken.
    const ToolRun world = RunContest(args + QStringList{"--auto", "--minutes", "0.5"});
    // A plain return, not a skip, so that the checks already made above still count as a passed
    // test when the station list is not installed.
    if (!std::filesystem::exists("/usr/share/hamradio-files/MASTER.SCP")) return;
    EXPECT_EQ(world.exitCode, 0) << world.err;
    EXPECT_NE(ReadText(out), "old");
}

TEST_F(ContestTool, ScriptedRunWritesItsFilesAndIsTheSameEachTime) {
    // Both runs write to these same paths and only the wave file gets a name of its own.
    const QStringList files = {"--script", QString::fromStdString(m_out.File("script.txt")),
                               "--log", QString::fromStdString(m_out.File("log.json")),
                               "--timeline", QString::fromStdString(m_out.File("timeline.tsv")),
                               "--cabrillo", QString::fromStdString(m_out.File("log.cbr")),
                               "--start", "2026-11-28T06:30Z"};
    const ToolRun r = RunContest(Args(m_out.File("a.wav")) + files);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Has to be read before the second run, which writes over the timeline and the Cabrillo log.
    const std::string timeline = ReadText(m_out.File("timeline.tsv"));
    const std::string firstCabrillo = ReadText(m_out.File("log.cbr"));
    const ToolRun again = RunContest(Args(m_out.File("b.wav")) + files);
    ASSERT_EQ(again.exitCode, 0) << again.err;
    // Another process, the same bytes.
    EXPECT_TRUE(ReadFileBytes(m_out.File("a.wav")) == ReadFileBytes(m_out.File("b.wav")));
    EXPECT_EQ(ReadText(m_out.File("timeline.tsv")), timeline);
    // The log's times are the session's own, from its start.
    EXPECT_EQ(ReadText(m_out.File("log.cbr")), firstCabrillo);
    // The QSO is logged 8 seconds after the 06:30 start, so it still falls in minute 0630.
    EXPECT_NE(firstCabrillo.find(" 2026-11-28 0630 "), std::string::npos) << firstCabrillo;

    // Ten seconds after the last action.
    const std::vector<int16_t> samples = ReadWaveSamples(m_out.File("a.wav"));
    // The last action is at 12 seconds, and 12 + 10 = 22 seconds, or 242550 samples.
    EXPECT_EQ(samples.size(), static_cast<std::size_t>(22 * kSecond));

    std::istringstream rows(timeline);
    std::string line;
    std::getline(rows, line);
    EXPECT_EQ(line, "start\tend\twho\ttext\tvoice");
    std::vector<std::string> operatorTexts;
    while (std::getline(rows, line)) {
        std::istringstream f(line);
        std::string start, end, who, text, voice;
        std::getline(f, start, '\t');
        std::getline(f, end, '\t');
        std::getline(f, who, '\t');
        std::getline(f, text, '\t');
        std::getline(f, voice);
        // Both columns are sample positions; MonitorOffIsSilentWhileTheOperatorTransmits uses them
        // as indexes into the sound. Text that is no number makes stol throw, which fails the
        // test.
        EXPECT_LT(std::stol(start), std::stol(end)) << line;
        // Every transmission says who spoke it.
        EXPECT_TRUE(voice.find("espeak:") == 0 || voice.find("flite:") == 0 ||
                    voice.find(".WAV") != std::string::npos)
            << line;
        if (who == "operator") operatorTexts.push_back(text);
    }
    // Five script lines give four transmissions because "log" is not spoken. The number sent is
    // padded to three digits, and the question mark of a partial call is kept.
    EXPECT_EQ(operatorTexts, (std::vector<std::string>{"CQ", "K1ABC 59 001", "TU", "W2X?"}));

    const nlohmann::json log = nlohmann::json::parse(ReadText(m_out.File("log.json")));
    EXPECT_EQ(log["mycall"], "N0XX");
    EXPECT_EQ(log["seed"], 17);
    EXPECT_EQ(log["mode"], "pileup");
    ASSERT_EQ(log["qsos"].size(), 1u);
    const nlohmann::json& q = log["qsos"][0];
    EXPECT_EQ(q["call"], "K1ABC");
    EXPECT_EQ(q["rst"], "59");
    // This is the number received, kept as the script gave it, "1". The number sent appears as 001
    // in the timeline and in the Cabrillo line.
    EXPECT_EQ(q["nr"], "1");
    // Asked with contains because operator[] on a const json object requires the key to exist.
    // Only the presence of these fields is checked, not their values.
    for (const char* key : {"time", "verdict", "station", "station_nr"})
        EXPECT_TRUE(q.contains(key)) << key;
    for (const char* key : {"qsos", "verified", "dupes", "nil", "nr", "rst", "prefixes", "score",
                            "raw_score", "rate_per_hour"})
        EXPECT_TRUE(log["summary"].contains(key)) << key;
    EXPECT_EQ(log["summary"]["qsos"], 1);

    const std::string cabrillo = ReadText(m_out.File("log.cbr"));
    EXPECT_EQ(cabrillo.rfind("START-OF-LOG: 3.0\nCONTEST: CQ-WPX-SSB\nCALLSIGN: N0XX\n", 0), 0u);
    const std::size_t qso = cabrillo.find("QSO: 14250 PH ");
    ASSERT_NE(qso, std::string::npos) << cabrillo;
    // The search starts at the QSO line found above. Sent values come first, 59 and 001 after
    // N0XX, then those received, 59 and 1 after K1ABC, and the spacing of the columns is part of
    // the check.
    EXPECT_NE(cabrillo.find("N0XX          59  001    K1ABC         59  1\n", qso),
              std::string::npos)
        << cabrillo;
    // The closing line is 12 characters with its line break, so nothing may follow it.
    EXPECT_EQ(cabrillo.substr(cabrillo.size() - 12), "END-OF-LOG:\n");
}

// Callers from the world of contest stations, spoken in their countries'
// voices where these have one: another process gives the same bytes.
TEST_F(ContestTool, AWorldSessionWithCountryVoicesIsTheSameEachTime) {
    if (!std::filesystem::exists("/usr/share/hamradio-files/MASTER.SCP"))
        GTEST_SKIP() << "hamradio-files is not installed";
    const QStringList common = {"--stations", "scp", "--auto", "--activity", "9", "--minutes",
                                "3", "--timeline", QString::fromStdString(m_out.File("t.tsv"))};
    ASSERT_EQ(RunContest(Args(m_out.File("a.wav")) + common).exitCode, 0);
    // Saved now because the second run writes its timeline to the same path.
    const std::string timeline = ReadText(m_out.File("t.tsv"));
    ASSERT_EQ(RunContest(Args(m_out.File("b.wav")) + common).exitCode, 0);
    EXPECT_TRUE(ReadFileBytes(m_out.File("a.wav")) == ReadFileBytes(m_out.File("b.wav")));
    EXPECT_EQ(ReadText(m_out.File("t.tsv")), timeline);
    // Some caller at this seed speaks a voice of his country's, not English.
    std::istringstream rows(timeline);
    int country = 0;
    for (std::string line; std::getline(rows, line);) {
        // The voice is the last column, so the last tab finds it without splitting the row.
        const std::size_t voice = line.rfind('\t');
        // The numbers 11 and 7 are the lengths of the prefixes compared. A row ending in
        // "espeak:gmw/..." is left out whatever its language, and one with another espeak voice
        // counts. The header needs no skipping, since its last column is the word "voice".
        if (line.find("\toperator\t") == std::string::npos &&
            line.compare(voice + 1, 11, "espeak:gmw/") != 0 &&
            line.compare(voice + 1, 7, "espeak:") == 0)
            ++country;
    }
    EXPECT_GT(country, 0) << timeline;
}

TEST_F(ContestTool, MonitorOffIsSilentWhileTheOperatorTransmits) {
    // Both runs write this timeline, so the rows read below are those of the second, with the
    // monitor off. They serve for both sounds.
    const QStringList common = {"--script", QString::fromStdString(m_out.File("script.txt")),
                                "--timeline", QString::fromStdString(m_out.File("t.tsv"))};
    ASSERT_EQ(RunContest(Args(m_out.File("on.wav")) + common).exitCode, 0);
    ASSERT_EQ(RunContest(Args(m_out.File("off.wav")) + common +
                         QStringList{"--monitor", "off"})
                  .exitCode,
              0);
    const std::vector<int16_t> on = ReadWaveSamples(m_out.File("on.wav"));
    const std::vector<int16_t> off = ReadWaveSamples(m_out.File("off.wav"));
    ASSERT_EQ(on.size(), off.size());
    // The first CQ: heard at -12 dB with the monitor, nothing without it.
    std::istringstream rows(ReadText(m_out.File("t.tsv")));
    // Only the first two fields of the first row are needed, since the script opens with the
    // operator's CQ at second 0.
    std::string header, start, end;
    std::getline(rows, header);
    std::getline(rows, start, '\t');
    std::getline(rows, end, '\t');
    double onPeak = 0;
    // The end is not included. The sizes were found equal above, so one index is good for both
    // sounds.
    for (long i = std::stol(start); i < std::stol(end); ++i) {
        EXPECT_EQ(off[static_cast<std::size_t>(i)], 0) << i;
        onPeak = std::max(onPeak, std::fabs(static_cast<double>(on[static_cast<std::size_t>(i)])));
    }
    // Speech shaped to half of full scale, 12 dB down.
    EXPECT_GT(onPeak, 3000);
    // Half of full scale is 16384, and 12 dB less is about a quarter of that, 16384 x 0.251 =
    // 4115, just under this limit. The lower limit leaves room for speech that does not quite
    // reach its peak.
    EXPECT_LT(onPeak, 4200);
}

}  // namespace
