// SPDX-License-Identifier: GPL-3.0-or-later
// voxhive-render run as a process over temporary call folders.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <atomic>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <thread>

#include "dsp/CSsbShifter.h"
#include "dsp/Random.h"
#include "dsp/StationCharacter.h"
#include "support/WaveFiles.h"

namespace {

// Runs the voxhive-render binary as a child process and judges it from outside, by its exit code,
// its two output streams, the wall time and the files it leaves. RunRender starts the process,
// waits for it and packs the results here. The signal test is the exception: it drives QProcess
// itself, because it must act while the render is still running. Calls are synthesised from plain
// formulas, so a test can compare samples or whole files exactly. Where a render succeeds, its
// output is kept in a folder apart from the calls.
struct RunResult {
    int exitCode = -1;
    std::string out, err;
    double seconds = 0;
};

// fileSizeLimit, when not 0, caps the size of any file the tool writes, as a
// full disk would.
RunResult RunRender(
    const QStringList& args, rlim_t fileSizeLimit = 0,
    const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(environment);
    if (fileSizeLimit != 0) {
        // The modifier runs in the forked child before the tool is executed. Both the ignored
        // signal and the limit survive that step, so the tool inherits them while the test process
        // keeps its own.
        process.setChildProcessModifier([fileSizeLimit] {
            // A write past the limit then fails with an error instead of a signal.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{fileSizeLimit, fileSizeLimit};
            setrlimit(RLIMIT_FSIZE, &limit);
        });
    }
    QElapsedTimer timer;
    timer.start();
    process.start(VOXHIVE_BINARY_DIR "/bin/voxhive-render", args);
    process.waitForFinished(120000);
    RunResult r;
    r.seconds = timer.elapsed() / 1000.0;
    // After a crash or a fatal signal the exit code means nothing. It becomes -1, which matches
    // none of the codes 0, 1 and 2 that the tests expect.
    r.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    r.out = process.readAllStandardOutput().toStdString();
    r.err = process.readAllStandardError().toStdString();
    return r;
}

// A sine of peak 9000 plus a ramp of 0 to 980 (49 * 20) that restarts every 50 samples. The sum
// stays below 10000, well inside 16 bits, and the same n gives the same samples again.
std::vector<std::int16_t> Call(int n) {
    std::vector<std::int16_t> v(n);
    for (int i = 0; i < n; ++i)
        v[i] = static_cast<std::int16_t>(9000 * std::sin(i * 0.37) + (i % 50) * 20);
    return v;
}

// With one station and every alteration switched off, the output must be silence, then the call
// sample for sample. That makes the start position checkable to the exact sample.
TEST(RenderTool, OneStationRenderIsReproducibleAndPlacesTheCall) {
    CTempFolder folder;
    const std::vector<std::int16_t> call = Call(5000);
    ASSERT_TRUE(WriteWaveFile(folder.File("k1abc.wav"), call));
    // Output goes elsewhere: in the call folder it would be a call itself.
    CTempFolder outputs;
    const std::string out = outputs.File("out.wav");
    RunResult r = RunRender({"--calls", QString::fromStdString(folder.Path()), "--stations", "1",
                             "--no-ssb", "--no-qsb", "--no-drift", "--seed", "4242", "--seconds",
                             "2", "-o", QString::fromStdString(out)});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The log line is a right-aligned number, two spaces and the file name in capitals without its
    // extension: 6 + 2 + 5 characters and the newline make the 14 compared.
    EXPECT_EQ(r.out.substr(0, 14), "     1  K1ABC\n");

    // The draws with one producer come in a fixed order: the shuffle at start-up
    // and at the start (two each for one file), the call's character, then the
    // mixer's start offset.
    SeedRandom(4242);
    // These draws and the two below are made only to move the generator on to where the render
    // stands when it picks the offset. One draw more or fewer in the render's start-up changes the
    // offset expected here.
    for (int i = 0; i < 4; ++i) RandomDraw();
    CSsbShifter scratch;
    DrawStationCharacter(scratch, 20);
    // The offset falls within one block of 64 samples. With an offset of 10, the call would begin
    // at sample 8192 + 10 = 8202.
    const int offset = RandomInRange(0, 63);

    std::vector<std::int16_t> heard = ReadWaveSamples(out);
    const size_t start = 8192 + offset;
    // Checked before the loops, which index up to this length. The loops use ASSERT so that a
    // shifted call stops at its first wrong sample instead of reporting thousands.
    ASSERT_GE(heard.size(), start + call.size());
    for (size_t i = 0; i < start; ++i) ASSERT_EQ(heard[i], 0) << i;
    for (size_t i = 0; i < call.size(); ++i) ASSERT_EQ(heard[start + i], call[i]) << i;
    // 8192 samples of lead-in and 2 s at 11025 Hz make 30242. Rounded up to blocks of 64 that is
    // 473 blocks, or 30272 samples.
    EXPECT_EQ(heard.size(), (8192u + 2 * 11025 + 63) / 64 * 64);  // whole blocks

    // The same seed renders the same file.
    const std::string again = outputs.File("again.wav");
    RunResult r2 = RunRender({"--calls", QString::fromStdString(folder.Path()), "--stations", "1",
                              "--no-ssb", "--no-qsb", "--no-drift", "--seed", "4242", "--seconds",
                              "2", "-o", QString::fromStdString(again)});
    ASSERT_EQ(r2.exitCode, 0);
    const std::vector<std::int16_t> heardAgain = ReadWaveSamples(again);
    ASSERT_EQ(heardAgain.size(), heard.size());
    for (size_t i = 0; i < heard.size(); ++i) ASSERT_EQ(heardAgain[i], heard[i]) << "sample " << i;
}

TEST(RenderTool, FourStationsForSixtySecondsRenderFarFasterThanRealTime) {
    CTempFolder folder;
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(
            WriteWaveFile(folder.File("c" + std::to_string(i) + ".wav"), Call(8000 + 900 * i)));
    CTempFolder outputs;
    // Neither --stations nor --seconds is given, so the four stations and sixty seconds of the
    // test's name rest on the tool's defaults. A change of those defaults changes what the limits
    // below measure.
    RunResult r = RunRender({"--calls", QString::fromStdString(folder.Path()), "--noise", "--seed",
                             "1", "-o", QString::fromStdString(outputs.File("out.wav"))});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Sixty seconds of sound in under 15 is at least four times real time. The measured time
    // includes starting the process.
    EXPECT_LT(r.seconds, 15.0);
    EXPECT_GT(std::count(r.out.begin(), r.out.end(), '\n'), 40);
}

// Calls of 0.3 to 2.5 s, so that slots are handed back in the same block now
// and then and some calls outlast one turn of the clocks.
void WriteVariedCalls(const CTempFolder& folder, int count) {
    for (int i = 0; i < count; ++i) {
        // With a count of 9 the last call has 3300 + 8 * 3000 = 27300 samples, 2.5 s at 11025 Hz.
        // A count of 3 ends at 9300 samples, 0.84 s. Each call also has a pitch of its own, and
        // the two sines together peak at 11000 at most.
        std::vector<std::int16_t> call(3300 + 3000 * i);
        for (size_t k = 0; k < call.size(); ++k)
            call[k] = static_cast<std::int16_t>(8000 * std::sin(k * (0.05 + 0.031 * i)) +
                                                3000 * std::sin(k * 0.9));
        ASSERT_TRUE(WriteWaveFile(folder.File("k" + std::to_string(i) + "abc.wav"), call));
    }
}

// Keeps every core busy while it exists.
class CCompetingLoad {
public:
    CCompetingLoad() {
        // hardware_concurrency may return 0 when the number is unknown, so at least two threads
        // are started.
        const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
        for (unsigned i = 0; i < cores; ++i) {
            m_threads.emplace_back([this] {
                // Without volatile the compiler could drop the arithmetic, since its result is
                // never used.
                volatile double x = 1;
                while (!m_stop.load(std::memory_order_relaxed)) x = x * 1.0000001 + 1e-9;
            });
        }
    }
    ~CCompetingLoad() {
        // The flag must be set before the joins, or they would wait forever. Every thread must be
        // joined here, because destroying a joinable std::thread ends the program.
        m_stop = true;
        for (std::thread& t : m_threads) t.join();
    }

private:
    // Atomic because the spinning threads read it while the destructor writes it. Relaxed reads
    // are enough, as no other data is handed over through it.
    std::atomic<bool> m_stop{false};
    std::vector<std::thread> m_threads;
};

// The same seed is rendered once on the machine as it is and once with every core contended. Any
// dependence of the mix or the log on thread timing would show as a difference.
TEST(RenderTool, TenStationsWithNoiseGiveTheSameBytesAndLogUnderLoad) {
    CTempFolder folder;
    WriteVariedCalls(folder, 9);
    CTempFolder outputs;
    auto render = [&](const std::string& name) {
        return RunRender({"--calls", QString::fromStdString(folder.Path()), "--stations", "10",
                          "--noise", "--seed", "20261222", "--seconds", "90", "-o",
                          QString::fromStdString(outputs.File(name))});
    };
    const RunResult quiet = render("quiet.wav");
    ASSERT_EQ(quiet.exitCode, 0) << quiet.err;
    RunResult loaded;
    {
        // The inner scope ends the load as soon as the second render is done, so the checks below
        // run without it.
        CCompetingLoad load;
        loaded = render("loaded.wav");
    }
    ASSERT_EQ(loaded.exitCode, 0) << loaded.err;
    // A real pileup: many calls, and sound in the file.
    EXPECT_GT(std::count(quiet.out.begin(), quiet.out.end(), '\n'), 200);
    const std::vector<std::int16_t> heard = ReadWaveSamples(outputs.File("quiet.wav"));
    // 8192 + 90 * 11025 = 1000442 samples, rounded up to 15632 blocks of 64, or 1000448.
    ASSERT_EQ(heard.size(), (8192u + 90 * 11025 + 63) / 64 * 64);
    // Guards against two silent files passing as equal: more than half of the samples must be
    // other than zero.
    EXPECT_GT(std::count_if(heard.begin(), heard.end(), [](std::int16_t s) { return s != 0; }),
              static_cast<long>(heard.size() / 2));

    EXPECT_EQ(loaded.out, quiet.out);
    EXPECT_TRUE(ReadFileBytes(outputs.File("loaded.wav")) ==
                ReadFileBytes(outputs.File("quiet.wav")))
        << "the renders differ";
}

// The output file is replaced only by a complete render: a render cut short
// by a full disk, or one that never starts, leaves it as it was and leaves no
// temporary file behind.
TEST(RenderTool, AFailedRenderLeavesTheOutputFileAsItWas) {
    CTempFolder calls;
    WriteVariedCalls(calls, 3);
    CTempFolder empty;
    CTempFolder outputs;
    const std::string out = outputs.File("take.wav");
    // 200000 samples are neither the length of the cut-short render nor that of the final one, so
    // a replaced file cannot be mistaken for the old one.
    const WaveBytes before = MakeWaveBytes(Call(200000));
    ASSERT_TRUE(WriteFileBytes(out, before));
    auto entries = [&] {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(outputs.Path()))
            names.push_back(e.path().filename().string());
        return names;
    };

    // Thirty seconds need about 678 kB of 16-bit samples, so the cap of 100000 bytes is reached
    // partway through writing. The log goes to a pipe, which the file size limit does not touch.
    const RunResult full = RunRender({"--calls", QString::fromStdString(calls.Path()), "--seed",
                                      "3", "--seconds", "30", "-o", QString::fromStdString(out)},
                                     100000);
    EXPECT_EQ(full.exitCode, 1) << full.err;
    EXPECT_NE(full.err.find("Cannot write"), std::string::npos) << full.err;
    EXPECT_TRUE(ReadFileBytes(out) == before);
    EXPECT_EQ(entries(), std::vector<std::string>{"take.wav"});

    const RunResult none = RunRender(
        {"--calls", QString::fromStdString(empty.Path()), "-o", QString::fromStdString(out)});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_TRUE(ReadFileBytes(out) == before);

    // The same output without the cap shows that the failures above did not block later renders.
    // The old 200000 samples give way to 30272, with no remains of the longer file.
    const RunResult done = RunRender({"--calls", QString::fromStdString(calls.Path()), "--seed",
                                      "3", "--seconds", "2", "-o", QString::fromStdString(out)});
    ASSERT_EQ(done.exitCode, 0) << done.err;
    EXPECT_EQ(ReadWaveSamples(out).size(), (8192u + 2 * 11025 + 63) / 64 * 64);
    EXPECT_EQ(entries(), std::vector<std::string>{"take.wav"});
}

// An output that is no file is refused before any work, never replaced.
TEST(RenderTool, AnOutputThatIsNoFileIsRefusedAndKept) {
    CTempFolder calls;
    WriteVariedCalls(calls, 2);
    CTempFolder outputs;
    const std::string pipe = outputs.File("pipe.wav");
    // Nothing reads this pipe, so a tool that opened it for writing would block instead of
    // failing. The refusal has to come from looking at the file type first.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const struct {
        std::string output;
        const char* why;
    } cases[] = {
        {"/dev/null", "/dev/null: it is a device"},
        {pipe, "pipe.wav: it is a named pipe"},
        {outputs.Path(), ": it is a folder"},
    };
    for (const auto& c : cases) {
        const RunResult r =
            RunRender({"--calls", QString::fromStdString(calls.Path()), "--seed", "3", "--seconds",
                       "1", "-o", QString::fromStdString(c.output)});
        EXPECT_EQ(r.exitCode, 1) << c.output;
        EXPECT_NE(r.err.find(c.why), std::string::npos) << r.err;
    }
    // lstat looks at the entry itself. Had a finished render been renamed over the path, the mode
    // would now be that of a regular file.
    struct stat info {};
    ASSERT_EQ(lstat("/dev/null", &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));
    ASSERT_EQ(lstat(pipe.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

// The render asked for is ten hours long, so it is still writing when the signal arrives. SIGKILL
// must be the last of the signals: the file it leaves would upset the count of one in any round
// after it.
TEST(RenderTool, ASignalRemovesTheTemporaryFileAndALaterRenderTheOneLeftByAKill) {
    CTempFolder calls;
    WriteVariedCalls(calls, 3);
    CTempFolder outputs;
    const std::string out = outputs.File("take.wav");
    const WaveBytes before = MakeWaveBytes(Call(2000));
    ASSERT_TRUE(WriteFileBytes(out, before));
    auto others = [&] {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(outputs.Path()))
            if (e.path().filename() != "take.wav") names.push_back(e.path().filename().string());
        return names;
    };
    const QStringList args = {"--calls", QString::fromStdString(calls.Path()), "--seed", "3",
                              "--seconds", "36000", "-o", QString::fromStdString(out)};
    // A render stopped by each signal once its temporary file is there.
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGKILL}) {
        SCOPED_TRACE(signal);
        QProcess process;
        process.start(VOXHIVE_BINARY_DIR "/bin/voxhive-render", args);
        ASSERT_TRUE(process.waitForStarted());
        QElapsedTimer waited;
        waited.start();
        while (others().empty() && waited.elapsed() < 20000) QThread::msleep(20);
        ASSERT_EQ(others().size(), 1u);
        ::kill(static_cast<pid_t>(process.processId()), signal);
        ASSERT_TRUE(process.waitForFinished(20000));
        // CrashExit is how Qt reports death by a signal. The tool therefore has to clean up and
        // still die of the signal, not return an exit code of its own.
        EXPECT_EQ(process.exitStatus(), QProcess::CrashExit);
        EXPECT_TRUE(ReadFileBytes(out) == before);
        // SIGKILL cannot be caught, so the process gets no chance to remove its file.
        if (signal != SIGKILL) {
            EXPECT_TRUE(others().empty());
        }
    }
    // The killed one's file stays until the next render of the same output.
    ASSERT_EQ(others().size(), 1u);
    // The name is taken while the leftover is the only other entry. Once the second file is
    // written, the order of the directory listing would decide which one comes first.
    const std::string stale = outputs.File(others()[0]);
    // A temporary file of another output is not ours to remove.
    ASSERT_TRUE(WriteFileBytes(outputs.File(".other.wav.AbC123"), before));
    const RunResult done = RunRender({"--calls", QString::fromStdString(calls.Path()), "--seed",
                                      "3", "--seconds", "1", "-o", QString::fromStdString(out)});
    ASSERT_EQ(done.exitCode, 0) << done.err;
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_EQ(others(), std::vector<std::string>{".other.wav.AbC123"});
}

TEST(RenderTool, AFolderOfUnreadableCallsFailsWithAMessage) {
    CTempFolder folder;
    // One file has no wave header at all, the other is a proper wave file at 22050 Hz instead of
    // 11025. Both are counted in the message, and neither can be used.
    ASSERT_TRUE(WriteFileBytes(folder.File("k1abc.wav"), WaveBytes(300, 'x')));
    ASSERT_TRUE(WriteWaveFile(folder.File("k2abc.wav"), Call(3000), 22050));
    CTempFolder outputs;
    const std::string out = outputs.File("o.wav");
    const RunResult r = RunRender(
        {"--calls", QString::fromStdString(folder.Path()), "-o", QString::fromStdString(out)});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("none of the 2 call files"), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty());
    EXPECT_FALSE(std::filesystem::exists(out));
}

TEST(RenderTool, RendersWithoutADisplayOrAnyQtPlatform) {
    CTempFolder folder;
    WriteVariedCalls(folder, 3);
    CTempFolder outputs;
    const QStringList args = {"--calls",
                              QString::fromStdString(folder.Path()),
                              "--stations",
                              "4",
                              "--noise",
                              "--seed",
                              "9",
                              "--seconds",
                              "5",
                              "-o",
                              QString::fromStdString(outputs.File("o.wav"))};
    const RunResult plain = RunRender(args);
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    // Read now, because the second run writes to the same path.
    const WaveBytes plainBytes = ReadFileBytes(outputs.File("o.wav"));

    // A platform plugin looked for, or an application object made, would say
    // so on standard error.
    QProcessEnvironment bare = QProcessEnvironment::systemEnvironment();
    bare.remove("DISPLAY");
    bare.remove("WAYLAND_DISPLAY");
    bare.remove("QT_QPA_PLATFORM");
    bare.remove("XDG_RUNTIME_DIR");
    bare.insert("QT_DEBUG_PLUGINS", "1");
    const RunResult headless = RunRender(args, 0, bare);
    ASSERT_EQ(headless.exitCode, 0) << headless.err;
    EXPECT_EQ(headless.err, "");
    EXPECT_EQ(headless.out, plain.out);
    // Two empty logs would be equal too, so at least the first call must be there.
    EXPECT_NE(headless.out.find("     1  "), std::string::npos) << headless.out;
    EXPECT_TRUE(ReadFileBytes(outputs.File("o.wav")) == plainBytes);
}

TEST(RenderTool, ProgressOnlyWhenAskedForOffATerminal) {
    CTempFolder folder;
    WriteVariedCalls(folder, 2);
    CTempFolder outputs;
    const QStringList args = {"--calls",   QString::fromStdString(folder.Path()),
                              "--seconds", "20",
                              "-o",        QString::fromStdString(outputs.File("o.wav"))};
    // Standard error is a pipe here, not a terminal, so silence about progress is the expected
    // default.
    const RunResult quiet = RunRender(args);
    ASSERT_EQ(quiet.exitCode, 0) << quiet.err;
    EXPECT_EQ(quiet.err.find("rendered"), std::string::npos) << quiet.err;
    const RunResult shown = RunRender(QStringList(args) << "--progress");
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    EXPECT_NE(shown.err.find("rendered 20.0 s in "), std::string::npos) << shown.err;
    EXPECT_NE(shown.err.find("times real time\n"), std::string::npos) << shown.err;
}

TEST(RenderTool, FailuresAndUsage) {
    CTempFolder empty;
    CTempFolder calls;
    ASSERT_TRUE(WriteWaveFile(calls.File("k1a.wav"), Call(3000)));
    // Exit code 1 stands for a run that could not be done, 2 for a mistake on the command line.
    // Most of the option cases pass -o so that a missing output is not what gets reported, and
    // "2x" checks that a number followed by other characters is refused. errorPart needs to be
    // only a piece of the message.
    struct Case {
        const char* name;
        QStringList args;
        int exitCode;
        const char* errorPart;
    } cases[] = {
        {"missing folder",
         {"--calls", "/nonexistent/voxhive", "-o", "/tmp/x.wav"},
         1,
         "no such folder"},
        {"empty folder",
         {"--calls", QString::fromStdString(empty.Path()), "-o",
          QString::fromStdString(empty.File("o.wav"))},
         1,
         "No data file found"},
        {"unwritable output",
         {"--calls", QString::fromStdString(calls.Path()), "-o", "/nonexistent/voxhive/o.wav"},
         1,
         "Wave form device open failure"},
        {"no output", {"--calls", QString::fromStdString(calls.Path())}, 2, "no output file"},
        {"bad stations", {"--stations", "11", "-o", "x.wav"}, 2, "1 to 10"},
        {"unknown option", {"--frobnicate", "-o", "x.wav"}, 2, "unknown option"},
        {"no crashes", {"--qrn", "0", "-o", "x.wav"}, 2, "above 0 and at most 20"},
        {"crashes not a number", {"--qrn", "2x", "-o", "x.wav"}, 2, "above 0 and at most 20"},
        {"flutter unknown", {"--flutter", "some", "-o", "x.wav"}, 2, "none, few or all"},
        {"strengths too wide", {"--strengths", "41", "-o", "x.wav"}, 2, "at most 40 dB"},
        {"AGC too fast", {"--agc", "150", "-o", "x.wav"}, 2, "200 to 2000 ms"},
        {"QRM with a value", {"--qrm=on", "-o", "x.wav"}, 2, "takes no value"},
    };
    for (const Case& c : cases) {
        RunResult r = RunRender(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.name << ": " << r.err;
        EXPECT_NE(r.err.find(c.errorPart), std::string::npos) << c.name << ": " << r.err;
    }
    // Help that was asked for is a success and goes to standard output, while the usage errors
    // above are looked for on standard error.
    RunResult help = RunRender({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("Usage: voxhive-render"), std::string::npos);
}

}  // namespace
