// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the built voxhive-calls as a process, as a user would.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "library/WaveReader.h"
#include "speech/CCallAudioShaper.h"
#include "support/WaveFiles.h"

namespace fs = std::filesystem;

namespace {

// Runs the built program on small jobs and judges it by exit status, printed text and the files it
// leaves. RunTool goes through a shell and merges both output streams, while the signal test forks
// by itself because it needs the process id. FileNames then lists the call files, and the
// project's own wave reader or a byte comparison checks what is in them. A fixed seed makes runs
// repeatable where a test compares names or contents. Each test works in its own temporary
// folders, so the tests share no files and can run in any order.
const char kTool[] = VOXHIVE_BINARY_DIR "/bin/voxhive-calls";

// A status of -1 means that the program could not be started or did not end by an exit, so it
// matches none of the codes the tests expect.
struct ToolResult {
    int status = -1;
    std::string output;  // stdout and stderr together
};

// Each argument is put in single quotes, so spaces and empty arguments reach the program
// unchanged: {"--engines", ""} becomes '--engines' ''. An argument must not hold a single quote
// itself, as that would end the quoting.
ToolResult RunProgram(const std::string& program, const std::vector<std::string>& args) {
    std::string command = "'" + program + "'";
    for (const std::string& a : args) command += " '" + a + "'";
    // popen carries standard output only; without this the error messages the tests look for would
    // be missing from the result.
    command += " 2>&1";
    ToolResult result;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    char buf[512];
    // The output is read to its end before pclose waits for the process, so a program that prints
    // more than the pipe holds cannot block for ever.
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) result.output.append(buf, n);
    const int raw = pclose(pipe);
    // pclose gives a wait status, not an exit code: an exit with 2 has to be unpacked by
    // WEXITSTATUS before it compares equal to 2.
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return result;
}

ToolResult RunTool(const std::vector<std::string>& args) { return RunProgram(kTool, args); }

// The call files of a folder (*.wav in any case), sorted.
std::vector<std::string> FileNames(const std::string& folder) {
    std::vector<std::string> names;
    // The iterator throws when the folder does not exist, so a caller that is not sure of the
    // folder has to ask fs::exists first, as the signal test does.
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        // A name of four characters or fewer gets an empty extension, so a file called just ".wav"
        // is not counted. "k1abc.wav" gives ".wav", which the next step turns into ".WAV".
        std::string ext = name.size() > 4 ? name.substr(name.size() - 4) : "";
        // toupper is undefined for negative values, which a plain char can hold, hence the cast to
        // unsigned char.
        for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (ext == ".WAV") names.push_back(name);
    }
    // Directory order is unspecified. The sort is by byte value, so digits come before capitals
    // and capitals before small letters, and tests compare whole lists on that footing.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST(CallsToolTest, GeneratedFilesPassTheReader) {
    CTempFolder folder;
    ToolResult r = RunTool({"--count", "6", "--seed", "7", "--folder", folder.Path()});
    ASSERT_EQ(r.status, 0) << r.output;

    const std::vector<std::string> names = FileNames(folder.Path());
    ASSERT_EQ(names.size(), 6u) << r.output;
    // A call's slash never shows in its file name, so capitals and digits are enough here.
    const std::regex callFile("[A-Z0-9]{3,}\\.WAV");
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(std::regex_match(name, callFile));
        short* samples = nullptr;
        unsigned bytes = 0;
        ASSERT_EQ(ReadWaveFileQuiet(nullptr, folder.File(name).c_str(), &samples, &bytes), 1);
        // The whole file was read: no data past the reader's ten seconds.
        EXPECT_LT(bytes, kMaxWaveBytes);
        // 44 bytes is the plain wave header: with nothing but the samples after it, the file size
        // is the header plus the bytes the reader returned.
        EXPECT_EQ(fs::file_size(folder.File(name)), 44u + bytes);
        // Samples are 16 bits wide, two bytes each.
        const unsigned count = bytes / 2;
        // 11025 / 2 is 5512 samples, half a second at 11025 samples a second.
        EXPECT_GT(count, 11025u / 2) << "too short to hold a spoken call";
        int peak = 0;
        for (unsigned i = 0; i < count; ++i) peak = std::max(peak, std::abs(int(samples[i])));
        // The loudest sample may be one step under the target but not over it, so both a file left
        // too quiet and one scaled too far fail.
        EXPECT_GE(peak, CCallAudioShaper::kTargetPeak - 1);
        EXPECT_LE(peak, CCallAudioShaper::kTargetPeak);
        // Trimmed: the first and last hundredth of a second are near the edge of sound.
        int edge = 0;
        for (unsigned i = 0; i < 200; ++i) {
            edge =
                std::max({edge, std::abs(int(samples[i])), std::abs(int(samples[count - 1 - i]))});
        }
        EXPECT_GT(edge, CCallAudioShaper::kTargetPeak / 100) << "silence left at an end";
    }
}

// Folders a and b must match in names and in every byte. For c it is enough that the list of names
// differs, since a call drawn by both seeds would be no error.
TEST(CallsToolTest, SameSeedMakesTheSameFilesAndAnotherSeedOthers) {
    CTempFolder a, b, c;
    ASSERT_EQ(RunTool({"--count", "4", "--seed", "42", "--folder", a.Path()}).status, 0);
    ASSERT_EQ(RunTool({"--count", "4", "--seed", "42", "--folder", b.Path()}).status, 0);
    ASSERT_EQ(RunTool({"--count", "4", "--seed", "43", "--folder", c.Path()}).status, 0);

    const std::vector<std::string> names = FileNames(a.Path());
    // Fatal on purpose: the loop below opens the names of a in b as well, which makes sense only
    // when both lists are equal.
    ASSERT_EQ(names, FileNames(b.Path()));
    for (const std::string& name : names) {
        EXPECT_EQ(ReadFileBytes(a.File(name)), ReadFileBytes(b.File(name))) << name;
    }
    EXPECT_NE(names, FileNames(c.Path()));
}

// Both folders use the same seed and so the same four calls. The run into the empty folder is the
// reference for what the program makes of each name.
TEST(CallsToolTest, ExistingFilesAreKeptUnlessReplaced) {
    CTempFolder fresh, folder;
    // The list ends with --folder because the lambda appends the path right behind it; an option
    // added here has to go before that last entry.
    const std::vector<std::string> args = {"--count", "4", "--seed", "6", "--folder"};
    const auto run = [&](const std::string& where, bool bReplace) {
        std::vector<std::string> a = args;
        a.push_back(where);
        if (bReplace) a.push_back("--replace");
        return RunTool(a);
    };
    ASSERT_EQ(run(fresh.Path(), false).status, 0);
    const std::vector<std::string> names = FileNames(fresh.Path());
    ASSERT_EQ(names.size(), 4u);

    // Two of the calls are there already, one in lower case: the program
    // lists *.wav without regard to case, so it is the same call file.
    std::string lower = names[0];
    // The whole name is lowered, so "K1ABC.WAV" would become "k1abc.wav". The test needs a file
    // system that tells the two apart, as it later checks that only one of them exists.
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    // Three samples are far too short for a spoken call, so a file that still equals the marker
    // was left alone and one that differs was written anew.
    const WaveBytes marker = MakeWaveBytes({1, 2, 3});
    ASSERT_TRUE(WriteFileBytes(folder.File(lower), marker));
    ASSERT_TRUE(WriteFileBytes(folder.File(names[1]), marker));

    ToolResult kept = run(folder.Path(), false);
    ASSERT_EQ(kept.status, 0) << kept.output;
    // Four calls are asked for and two are there, so two are made and two are reported as kept.
    EXPECT_NE(kept.output.find("Made 2 call files in"), std::string::npos) << kept.output;
    EXPECT_NE(kept.output.find("2 already there"), std::string::npos) << kept.output;
    // The lower case name is expected last because small letters sort after capitals and digits.
    // With another seed, whose first name starts with a digit, the order could differ, so look
    // here when changing the seed.
    EXPECT_EQ(FileNames(folder.Path()),
              (std::vector<std::string>{names[1], names[2], names[3], lower}));
    EXPECT_EQ(ReadFileBytes(folder.File(lower)), marker);
    EXPECT_EQ(ReadFileBytes(folder.File(names[1])), marker);
    // What the folder held does not change the calls that were made.
    EXPECT_EQ(ReadFileBytes(folder.File(names[2])), ReadFileBytes(fresh.File(names[2])));
    EXPECT_EQ(ReadFileBytes(folder.File(names[3])), ReadFileBytes(fresh.File(names[3])));

    // With --replace the program has to write into the file that is there, under the name it has.
    // Making the upper case name instead would leave two files for one call.
    ToolResult replaced = run(folder.Path(), true);
    ASSERT_EQ(replaced.status, 0) << replaced.output;
    EXPECT_FALSE(fs::exists(folder.File(names[0]))) << "a second file for the same call";
    // The content comes from the upper case name of the reference folder: the same call under
    // another spelling.
    EXPECT_EQ(ReadFileBytes(folder.File(lower)), ReadFileBytes(fresh.File(names[0])));
    EXPECT_EQ(ReadFileBytes(folder.File(names[1])), ReadFileBytes(fresh.File(names[1])));
}

TEST(CallsToolTest, ListWithCommentsAndPortableCalls) {
    CTempFolder folder;
    const std::string list = folder.File("calls.scp");
    // Seven lines give three files. The comment naming W1AW and the blank line give none, the CR
    // and the spaces around a call are dropped, small letters are raised, and the slashes of
    // DL2ABC/P and EA8/G4XYZ vanish from the file names.
    const std::string text =
        "# Super Check Partial\n"
        "# W1AW\n"
        "\n"
        "dl2abc/p\r\n"
        "  K1ABC  \n"
        "DL2ABCP\n"  // the same file as DL2ABC/P: made once
        "EA8/G4XYZ\n";
    ASSERT_TRUE(WriteFileBytes(list, WaveBytes(text.begin(), text.end())));
    // A subfolder that does not exist yet: the program makes it, and the list file stays out of
    // what FileNames sees.
    const std::string out = folder.File("out");

    ToolResult r = RunTool({"--list", list, "--seed", "1", "--folder", out});
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(FileNames(out),
              (std::vector<std::string>{"DL2ABCP.WAV", "EA8G4XYZ.WAV", "K1ABC.WAV"}));

    // --count picks that many from the list.
    CTempFolder picked;
    // No seed is given, so which two calls are picked is open and only their number is checked.
    ASSERT_EQ(RunTool({"--list", list, "--count", "2", "--folder", picked.Path()}).status, 0);
    EXPECT_EQ(FileNames(picked.Path()).size(), 2u);
}

// The program is copied into a temporary folder and run from there without --folder, so the test
// does not write into the build's own folder.
TEST(CallsToolTest, DefaultFolderIsTheProgramsFolder) {
    CTempFolder folder;
    const std::string copy = folder.File("voxhive-calls");
    // copy_file takes over the permissions too, so the copy can be executed.
    fs::copy_file(kTool, copy);
    ToolResult r = RunProgram(copy, {"--count", "1", "--seed", "9"});
    ASSERT_EQ(r.status, 0) << r.output;
    const std::vector<std::string> names = FileNames(folder.Path());
    EXPECT_EQ(std::count_if(names.begin(), names.end(),
                            [](const std::string& n) { return n.ends_with(".WAV"); }),
              1)
        << r.output;
}

// One table covers wrong options, which end with 2, and lists or folders that cannot be used,
// which end with 1. A missing parent folder counts among the former. After the table come --help
// and a voice table that is a named pipe.
TEST(CallsToolTest, BadInputsGiveTheirErrors) {
    CTempFolder folder;
    // A plain file, used where the program needs a folder and as the parent of a folder to make.
    const std::string aFile = folder.File("plain.txt");
    ASSERT_TRUE(WriteFileBytes(aFile, WaveBytes{'x'}));
    const auto writeList = [&](const std::string& name, const std::string& text) {
        WriteFileBytes(folder.File(name), WaveBytes(text.begin(), text.end()));
        return folder.File(name);
    };
    const std::string noCall = writeList("empty.scp", "# nothing but comments\n\n");
    // The test never makes this folder. If it exists after the loop, the program made it before it
    // had checked the list.
    const std::string out = folder.File("out");

    struct Case {
        std::vector<std::string> args;
        int status;
        // Looked for anywhere in the merged output, so the wording around it may change.
        const char* message;
    };
    // Limits are tried just outside the range: 0 and 10001 for --count, -1 for --seed, and 12x for
    // a number with text behind it. Cases without --folder would write beside the built program if
    // they were accepted, because that is the default folder.
    const std::vector<Case> cases = {
        {{"--bogus"}, 2, "unknown option --bogus"},
        {{"stray"}, 2, "unexpected argument"},
        {{"--count"}, 2, "--count needs a value"},
        {{"--count", "0"}, 2, "--count needs a number"},
        {{"--count", "12x"}, 2, "--count needs a number"},
        {{"--count", "10001"}, 2, "--count needs a number"},
        {{"--seed", "-1"}, 2, "--seed needs a number"},
        {{"--replace=yes"}, 2, "--replace takes no value"},
        {{"--list", folder.File("missing.scp"), "--folder", out}, 1, "Cannot read the call list"},
        {{"--list", folder.Path(), "--folder", out}, 1, "it is a folder"},
        {{"--list", noCall, "--folder", out}, 1, "holds no call sign"},
        {{"--count", "1", "--folder", aFile}, 1, "it is not a folder"},
        {{"--count", "1", "--folder", aFile + "/sub"}, 1, "Cannot make the folder"},
        {{"--count", "1", "--folder", folder.File("no/such")}, 2, "/no does not exist"},
        {{"--count", "1", "--folder", folder.File("no/such/")}, 2, "(--parents makes it)"},
        {{"--engines", "festival"}, 2, "--engines takes espeak and flite"},
        {{"--engines", ""}, 2, "--engines needs espeak, flite or both"},
        {{"--parents=1"}, 2, "--parents takes no value"},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& a : c.args) shown += a + " ";
        SCOPED_TRACE(shown);
        ToolResult r = RunTool(c.args);
        EXPECT_EQ(r.status, c.status) << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    }
    // None of these made a folder.
    EXPECT_FALSE(fs::exists(out));
    // The refused path no/such must not leave its first part behind either.
    EXPECT_FALSE(fs::exists(folder.File("no")));

    ToolResult help = RunTool({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("Usage: voxhive-calls"), std::string::npos);

    // A voice table that is no file is said before any call is made, and
    // neither waited on nor replaced.
    const std::string piped = folder.File("piped");
    fs::create_directories(piped);
    // Opening a named pipe that has no other end blocks, so the program has to find out what the
    // path is before it opens it.
    ASSERT_EQ(mkfifo((piped + "/calls.tsv").c_str(), 0600), 0);
    const auto start = std::chrono::steady_clock::now();
    const ToolResult r = RunTool({"--count", "3", "--seed", "1", "--folder", piped});
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("calls.tsv: it is a named pipe"), std::string::npos) << r.output;
    // Three calls were asked for and none is there: the table is checked before the work, not
    // after it.
    EXPECT_TRUE(FileNames(piped).empty());
    EXPECT_TRUE(fs::is_fifo(piped + "/calls.tsv"));
}

TEST(CallsToolTest, BadLinesAreReportedAndTheGoodOnesMade) {
    CTempFolder folder;
    const std::string text = "K1ABC\n# fine\nDL2../X\nG4XYZ\nW1 AW\n";
    const std::string list = folder.File("bad.scp");
    ASSERT_TRUE(WriteFileBytes(list, WaveBytes(text.begin(), text.end())));
    const std::string out = folder.File("out");

    ToolResult r = RunTool({"--list", list, "--seed", "2", "--folder", out});
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("bad.scp:3: \"DL2../X\" cannot be a file name"), std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("bad.scp:5: \"W1 AW\" cannot be a file name"), std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("2 bad lines in the list"), std::string::npos) << r.output;
    EXPECT_EQ(FileNames(out), (std::vector<std::string>{"G4XYZ.WAV", "K1ABC.WAV"}));
    // The voice table is written in spite of the failing status, so the files that were made have
    // their rows.
    EXPECT_TRUE(fs::exists(out + "/calls.tsv"));
}

TEST(CallsToolTest, EnginesAndTheVoiceTable) {
    // Each engine alone, and both: every call file has its row, naming the
    // engine that spoke it.
    struct Case {
        const char* engines;
        std::set<std::string> expected;
    };
    // nullptr leaves --engines out. The default run must then use both engines, which its sixteen
    // calls with a fixed seed have to show.
    const Case cases[] = {
        {"espeak", {"espeak"}}, {"flite", {"flite"}}, {nullptr, {"espeak", "flite"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.engines ? c.engines : "default");
        CTempFolder folder;
        std::vector<std::string> args = {"--count", "16",       "--seed",
                                         "11",      "--folder", folder.Path()};
        if (c.engines) args.insert(args.end(), {"--engines", c.engines});
        ToolResult r = RunTool(args);
        ASSERT_EQ(r.status, 0) << r.output;
        const WaveBytes bytes = ReadFileBytes(folder.File("calls.tsv"));
        std::istringstream table(std::string(bytes.begin(), bytes.end()));
        std::string line;
        // The header is taken off first, so that the loop below can hold every remaining line to
        // the row pattern.
        std::getline(table, line);
        EXPECT_EQ(line, "file\tcall\tengine\tvoice\tspeed\tpitch");
        std::set<std::string> files, engines;
        // The groups are file, call, engine, voice, speed and pitch. Only the call may hold a
        // slash, as the file name drops it.
        const std::regex row(
            "([A-Z0-9]+\\.WAV)\t([A-Z0-9/]+)\t(espeak|flite)\t(\\S+)\t(\\d+)\t(\\d+)");
        while (std::getline(table, line)) {
            std::smatch m;
            ASSERT_TRUE(std::regex_match(line, m, row)) << line;
            files.insert(m[1]);
            engines.insert(m[3]);
            if (m[3] == "flite") {
                EXPECT_TRUE(
                    std::set<std::string>({"kal", "kal16", "awb", "rms", "slt"}).count(m[4]))
                    << line;
            }
            // The pattern has let only digits through, so stoi finds a number in both columns.
            const int speed = std::stoi(m[5]);
            const int pitch = std::stoi(m[6]);
            EXPECT_TRUE(speed >= 50 && speed <= 160) << line;
            EXPECT_TRUE(pitch >= 40 && pitch <= 150) << line;
            // flite's output goes through the same shaping: full ten-second
            // files are read, peak at -6 dBFS.
            short* samples = nullptr;
            unsigned n = 0;
            ASSERT_EQ(ReadWaveFileQuiet(nullptr, folder.File(m[1]).c_str(), &samples, &n), 1);
            int peak = 0;
            for (unsigned i = 0; i < n / 2; ++i) peak = std::max(peak, std::abs(int(samples[i])));
            EXPECT_NEAR(peak, CCallAudioShaper::kTargetPeak, 1) << line;
        }
        // A std::set is sorted by byte just like FileNames, so the two lists can be compared
        // directly. A row without a file fails here as well as a file without a row.
        EXPECT_EQ(std::vector<std::string>(files.begin(), files.end()), FileNames(folder.Path()));
        EXPECT_EQ(engines, c.expected);
    }
}

// The lists share K1ABC. The second run keeps that file and adds W1AW, and the row for G4XYZ,
// which its list does not name, must survive the rewriting of the table.
TEST(CallsToolTest, VoiceTableKeepsRowsOfEarlierRuns) {
    CTempFolder folder;
    const auto list = [&](const std::string& name, const std::string& text) {
        WriteFileBytes(folder.File(name), WaveBytes(text.begin(), text.end()));
        return folder.File(name);
    };
    const std::string out = folder.File("out");
    ASSERT_EQ(RunTool({"--list", list("a.scp", "K1ABC\nG4XYZ\n"), "--folder", out}).status, 0);
    // A second run makes one more and keeps the others: the table has all three.
    ASSERT_EQ(RunTool({"--list", list("b.scp", "K1ABC\nW1AW\n"), "--folder", out}).status, 0);
    const WaveBytes bytes = ReadFileBytes(out + "/calls.tsv");
    const std::string table(bytes.begin(), bytes.end());
    // The newline before and the tab behind tie the match to a whole first column. The header line
    // sees to it that even the first row has a newline before it.
    for (const char* file : {"\nG4XYZ.WAV\t", "\nK1ABC.WAV\t", "\nW1AW.WAV\t"}) {
        EXPECT_NE(table.find(file), std::string::npos) << file << table;
    }
    // Four line ends: the header and one row for each of three calls. A second row for K1ABC would
    // make it five.
    EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 4) << table;
}

TEST(CallsToolTest, ProgressForMoreThanAFewCalls) {
    CTempFolder folder;
    ToolResult few = RunTool({"--count", "3", "--seed", "4", "--folder", folder.File("few")});
    ASSERT_EQ(few.status, 0) << few.output;
    // " calls, " with its comma belongs to a progress line such as "5/24 calls, ...", so a run of
    // three must print no such line.
    EXPECT_EQ(few.output.find(" calls, "), std::string::npos) << few.output;

    ToolResult many = RunTool({"--count", "24", "--seed", "4", "--folder", folder.File("many")});
    // In the pattern below, 1?\d matches counts from 0 to 19, so a line with the time left has to
    // come before the last few of the 24 calls.
    ASSERT_EQ(many.status, 0) << many.output;
    // Count, rate and time left, as lines when standard error is no terminal.
    EXPECT_TRUE(std::regex_search(
        many.output,
        std::regex("voxhive-calls: 1?\\d/24 calls, [0-9.]+ a second, about .* left\n")))
        << many.output;
    EXPECT_NE(many.output.find("voxhive-calls: 24/24 calls"), std::string::npos) << many.output;
}

// The steps build on each other: the refused run must leave nothing, the run with --parents makes
// a, b and c, and the last one relies on a being there.
TEST(CallsToolTest, MissingParentsOnlyWithParents) {
    CTempFolder folder;
    const std::string deep = folder.File("a/b/c");
    ToolResult refused = RunTool({"--count", "1", "--folder", deep});
    EXPECT_EQ(refused.status, 2) << refused.output;
    // The topmost missing folder is checked, so a path made in part would show.
    EXPECT_FALSE(fs::exists(folder.File("a")));
    ToolResult made = RunTool({"--count", "1", "--folder", deep, "--parents"});
    ASSERT_EQ(made.status, 0) << made.output;
    EXPECT_EQ(FileNames(deep).size(), 1u);
    // A missing folder whose parent is there is made as before.
    ASSERT_EQ(RunTool({"--count", "1", "--folder", folder.File("a/new")}).status, 0);
}

namespace {

// SIGINT, SIGTERM and SIGHUP stop the run between calls: it ends soon, with
// the calls made so far, and its voice table names exactly the files there.
TEST(CallsToolTest, AStopSignalEndsTheRunWithATableOfTheFilesMade) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        CTempFolder folder;
        const std::string calls = folder.File("calls");
        // RunTool cannot serve here: it returns only when the program has ended and gives no
        // process id to send a signal to.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const int null = ::open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            // execl returns only when it fails. The child then leaves by _exit, so it neither goes
            // on with the tests nor runs the parent's exit handlers.
            execl(kTool, kTool, "--count", "400", "--seed", "5", "--folder", calls.c_str(),
                  "--engines", "espeak", static_cast<char*>(nullptr));
            _exit(127);
        }
        // Once some calls are there.
        const auto start = std::chrono::steady_clock::now();
        // Waits for five files, so the signal lands in the middle of the work. The folder is
        // checked first because FileNames throws without it, and after thirty seconds the test
        // goes on with whatever is there.
        while (std::chrono::steady_clock::now() - start < std::chrono::seconds(30) &&
               (!fs::exists(calls) || FileNames(calls).size() < 5))
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_EQ(::kill(child, signal), 0);
        const auto sent = std::chrono::steady_clock::now();
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_LT(std::chrono::steady_clock::now() - sent, std::chrono::seconds(5));
        // An exit, not a death by signal: the program has to catch the signal to finish its table.
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        // SIGINT is 2, SIGTERM 15 and SIGHUP 1, which gives 130, 143 and 129.
        EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
        const std::vector<std::string> files = FileNames(calls);
        // Fewer than the 400 asked for shows that the run was cut short and did not simply finish.
        EXPECT_LT(files.size(), 400u);
        std::ifstream table(calls + "/calls.tsv");
        std::set<std::string> named;
        std::string line;
        // Skips the header and keeps the text before the first tab, the file name. The comparison
        // below then fails on a row without a file as well as on a file without a row.
        while (std::getline(table, line))
            if (line.rfind("file\t", 0) != 0) named.insert(line.substr(0, line.find('\t')));
        EXPECT_EQ(named, std::set<std::string>(files.begin(), files.end()));
    }
}

}  // namespace
