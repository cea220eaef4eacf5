// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "contest/ContestScript.h"
#include "support/FifoWatchdog.h"
#include "support/WaveFiles.h"

namespace {

// These tests pin down the script language that drives a contest session: a time in seconds, an
// action word and its arguments on each line. ParseContestScript reads a stream into TimedAction
// entries whose times are samples at 11025 a second, and on failure returns false with a message
// that names the line. ReadContestScript does the same from a path, after refusing what is not a
// regular file of reasonable size, and puts the path before the message. Later tests take single
// actions, halt, tune and say, and check how their text is kept.
TEST(ContestScript, ReadsEveryActionWithItsSample) {
    std::istringstream in(
        "# a first QSO\n"
        "0 cq\n"
        "3.5 call k1abc   # lower case is taken\n"
        "\n"
        "5 exch K1ABC\n"
        "7.25 agn\n"
        "9 log K1ABC 59 014\n"
        "9 tu\n"
        "12 call K1?\n"
        "13 mycall\n"
        "14 qrz\n"
        "15 qsob4\n"
        "16 own f10\n"
        "20 end\n");
    std::vector<TimedAction> actions;
    std::string error;
    ASSERT_TRUE(ParseContestScript(in, actions, error)) << error;
    // The comment line and the blank line give no action, which leaves 12 of the 14 lines. This
    // has to be an ASSERT, since the loop below indexes want by the size of actions.
    ASSERT_EQ(actions.size(), 12u);
    // Times are rounded to the nearest sample: 3.5 s is 38587.5 samples and becomes 38588, while
    // 7.25 s is 79931.25 and becomes 79931. The log and tu lines share 9 s, which is allowed, and
    // stay in script order. Calls and message keys come back in upper case, so f10 is F10.
    const struct {
        std::int64_t at;
        ContestActionKind kind;
        const char* text;
    } want[] = {
        {0, ContestActionKind::kCq, ""},
        {38588, ContestActionKind::kCall, "K1ABC"},
        {55125, ContestActionKind::kExchange, "K1ABC"},
        {79931, ContestActionKind::kAgn, ""},
        {99225, ContestActionKind::kLog, "K1ABC"},
        {99225, ContestActionKind::kTu, ""},
        {132300, ContestActionKind::kCall, "K1?"},
        {143325, ContestActionKind::kMyCall, ""},
        {154350, ContestActionKind::kQrz, ""},
        {165375, ContestActionKind::kQsoBefore, ""},
        {176400, ContestActionKind::kOwn, "F10"},
        {220500, ContestActionKind::kEnd, ""},
    };
    for (std::size_t i = 0; i < actions.size(); ++i) {
        EXPECT_EQ(actions[i].atSample, want[i].at) << i;
        EXPECT_EQ(actions[i].action.kind, want[i].kind) << i;
        EXPECT_EQ(actions[i].action.text, want[i].text) << i;
    }
    EXPECT_EQ(actions[4].action.rst, "59");
    // The number stays text as typed, zeros included; read as an integer, 014 would lose its
    // leading zero.
    EXPECT_EQ(actions[4].action.nr, "014");
}

TEST(ContestScript, BadLineGivesItsNumberAndWhy) {
    const struct {
        const char* script;
        const char* error;
    } cases[] = {
        {"0 cq\nx cq\n", "line 2: \"x\" is no time in seconds"},
        {"-1 cq\n", "line 1: \"-1\" is no time in seconds"},
        {"5 cq\n4 tu\n", "line 2: the time 4 comes before the line above"},
        {"0 qrv\n", "line 1: unknown action \"qrv\""},
        {"0 own\n", "line 1: own needs the key of the message, F9 to F12"},
        {"0 own F8\n", "line 1: own needs the key of the message, F9 to F12"},
        {"0\n", "line 1: no action after the time"},
        {"0 call\n", "line 1: call needs the call sent"},
        {"0 exch K1-ABC\n", "line 1: \"K1-ABC\" is no call (letters, digits, \"/\" and \"?\")"},
        {"0 log K1ABC 59\n", "line 1: log needs CALL RST NR"},
        {"0 log K1ABC 5x 1\n", "line 1: \"5x\" is no number (log CALL RST NR)"},
        {"0 log K1? 59 1\n", "line 1: \"K1?\" is no call to log"},
        {"# c\n\n0 tu now\n", "line 3: too many words for tu"},
        {"1e3 cq\n", "line 1: \"1e3\" is no time in seconds"},
        // Bytes from outside come back escaped and cut, never raw.
        {"0 c\x1b[2Jq\n", "line 1: unknown action \"c\\x1b[2Jq\""},
        {"0 exch K1\xFF\n", "line 1: \"K1\xFF\" is no call (letters, digits, \"/\" and \"?\")"},
        {"0 zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz\n",
         "line 1: unknown action \"zzzzzzzzzzzzzzzzzzzzzzzz...\""},
        {"99999999999999999999999999 cq\n",
         "line 1: \"999999999999999999999999...\" is past the longest session (1440 minutes)"},
        {"0 log K1ABC 59 1234567\n", "line 1: \"1234567\" is too long a number (at most 6 digits)"},
        // A recording is a file of the talk folder, never a path out of it.
        {"0 say\n", "line 1: say needs the recording's file name"},
        {"0 say ../cq.wav\n", "line 1: \"../cq.wav\" is no file name in the talk folder"},
        {"0 say ..\n", "line 1: \"..\" is no file name in the talk folder"},
        {"0 say /etc/passwd\n", "line 1: \"/etc/passwd\" is no file name in the talk folder"},
        {"0 say a\\b.wav\n", "line 1: \"a\\b.wav\" is no file name in the talk folder"},
        {"0 say .hidden\n", "line 1: \".hidden\" is no file name in the talk folder"},
        {"0 say a.wav b.wav\n", "line 1: too many words for say"},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.script);
        std::vector<TimedAction> actions = {TimedAction{}};
        std::string error;
        EXPECT_FALSE(ParseContestScript(in, actions, error)) << c.script;
        EXPECT_EQ(error, c.error) << c.script;
        EXPECT_EQ(actions.size(), 1u) << "left untouched";
    }
}

TEST(ContestScript, ALineWithANulIsReadWhole) {
    using namespace std::string_literals;
    // The s suffix makes a std::string that keeps the NUL and all after it; a plain literal would
    // end the script there. The reader must take the NUL as part of the word too, or the message
    // would name only t.
    std::istringstream in("0 cq\n1 t\0u end\n"s);
    std::vector<TimedAction> actions;
    std::string error;
    EXPECT_FALSE(ParseContestScript(in, actions, error));
    EXPECT_EQ(error, "line 2: unknown action \"t\\0u\"");
}

TEST(ContestScript, ABomBeforeTheFirstLineIsNoPartOfIt) {
    // The mark stands in a literal of its own because a hex escape takes every hex digit that
    // follows, so the 0 of the time would be drawn into it. Left in the stream, the mark would
    // join that 0 and the first time would be no number.
    std::istringstream in(
        "\xEF\xBB\xBF"
        "0 cq\n2 tu\n");
    std::vector<TimedAction> actions;
    std::string error;
    ASSERT_TRUE(ParseContestScript(in, actions, error)) << error;
    EXPECT_EQ(actions.size(), 2u);
}

// The script is a file of the user's: a pipe, a folder, a device or a file
// too large is said at once, never waited on nor run as an empty script.
TEST(ContestScript, AScriptThatIsNoFileIsRefusedAtOnce) {
    CTempFolder folder;
    CFifoWatchdog fifo(folder.File("pipe"));
    ASSERT_TRUE(fifo.Made());
    std::filesystem::create_directory(folder.File("dir"));
    // The stream is a temporary, closed at the end of the statement, so the bytes are on disk
    // before the file is resized.
    std::ofstream(folder.File("big")) << "0 cq\n";
    // 5 MB is past the 4 MB limit, and the file begins with a good line, so the size has to be
    // what refuses it.
    std::filesystem::resize_file(folder.File("big"), 5u << 20);
    const struct {
        std::string path;
        const char* why;
    } cases[] = {
        {folder.File("pipe"), "named pipe"},
        {folder.File("dir"), "folder"},
        {"/dev/zero", "device"},
        {folder.File("big"), "larger than the 4 MB a contest script may hold"},
        {folder.File("none"), "no such file"},
    };
    for (const auto& c : cases) {
        const auto start = std::chrono::steady_clock::now();
        std::vector<TimedAction> actions;
        std::string error;
        EXPECT_FALSE(ReadContestScript(c.path, actions, error)) << c.path;
        // Opening a pipe that has no writer blocks, and /dev/zero has no end, so a reader that
        // simply opened and read them would hang. The time limit shows the kind of file is found
        // out beforehand.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1)) << c.path;
        // Searching backwards from position 0 can match only at the start, so this checks that the
        // message begins with the path.
        EXPECT_EQ(error.rfind(c.path + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
    std::ofstream(folder.File("good")) << "0 cq\n1 x\n";
    std::vector<TimedAction> actions;
    std::string error;
    EXPECT_FALSE(ReadContestScript(folder.File("good"), actions, error));
    // A regular file gets as far as the parser, whose message, line number included, follows the
    // path unchanged.
    EXPECT_EQ(error, folder.File("good") + ": line 2: unknown action \"x\"");
}

}  // namespace

TEST(ContestScript, HaltStopsTheMessageGoingOut) {
    std::istringstream in("0 cq\n0.5 halt\n2 call ?\n");
    std::vector<TimedAction> actions;
    std::string error;
    ASSERT_TRUE(ParseContestScript(in, actions, error)) << error;
    ASSERT_EQ(actions.size(), 3u);
    EXPECT_EQ(actions[1].action.kind, ContestActionKind::kHalt);
    // A halt ends a message and sends none itself, so it must not count as a transmission.
    EXPECT_FALSE(actions[1].action.IsTransmission());
    EXPECT_STREQ(ActionWord(ContestActionKind::kHalt), "halt");
    std::istringstream extra("1 halt now\n");
    // halt takes no argument, so a word after it is an error and not ignored.
    EXPECT_FALSE(ParseContestScript(extra, actions, error));
}

TEST(ContestScript, TuneTakesHertzAStepFromTheVfoOrRun) {
    std::istringstream in("0 tune 14205000\n1 tune +500\n2 tune -1000\n3 tune run\n");
    std::vector<TimedAction> actions;
    std::string error;
    ASSERT_TRUE(ParseContestScript(in, actions, error)) << error;
    ASSERT_EQ(actions.size(), 4u);
    // The text keeps its sign, since that alone tells a step from a frequency: +500 moves by 500
    // Hz, while 500 would be a frequency. The action leaves the working out to whoever applies it.
    const char* const texts[] = {"14205000", "+500", "-1000", "run"};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(actions[i].action.kind, ContestActionKind::kTune);
        EXPECT_EQ(actions[i].action.text, texts[i]);
        EXPECT_FALSE(actions[i].action.IsTransmission());
    }
    EXPECT_STREQ(ActionWord(ContestActionKind::kTune), "tune");
    // Hertz are whole numbers, so 14.205 is refused, as are a sign without digits and a number of
    // 13 digits. Unlike calls, the word run is taken in lower case only.
    for (const char* bad :
         {"0 tune\n", "0 tune 14.205\n", "0 tune +\n", "0 tune 14205000 x\n",
          "0 tune 1234567890123\n", "0 tune k1abc\n", "0 tune RUN\n", "0 tune run 14205000\n"}) {
        std::istringstream line(bad);
        EXPECT_FALSE(ParseContestScript(line, actions, error)) << bad;
    }
}

TEST(ContestScript, SayNamesARecordingKeptAsWritten) {
    std::istringstream in("0 say CQ.wav\n3.5 say exch-K1ABC.wav\n");
    std::vector<TimedAction> actions;
    std::string error;
    ASSERT_TRUE(ParseContestScript(in, actions, error)) << error;
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions[0].action.kind, ContestActionKind::kSay);
    // Calls are turned to upper case but a file name is not: where file names are case-sensitive,
    // CQ.WAV would be another file.
    EXPECT_EQ(actions[0].action.text, "CQ.wav");
    EXPECT_EQ(actions[1].action.text, "exch-K1ABC.wav");
    EXPECT_EQ(actions[1].atSample, 38588);
    EXPECT_STREQ(ActionWord(ContestActionKind::kSay), "say");
}
