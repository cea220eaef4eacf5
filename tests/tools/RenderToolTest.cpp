// voxhive-render run as a process over temporary call folders.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <cmath>

#include "dsp/CSsbShifter.h"
#include "dsp/Random.h"
#include "dsp/StationCharacter.h"
#include "support/WaveFiles.h"

namespace {

struct RunResult {
    int exitCode = -1;
    std::string out, err;
    double seconds = 0;
};

RunResult RunRender(const QStringList& args) {
    QProcess process;
    QElapsedTimer timer;
    timer.start();
    process.start(VOXHIVE_BINARY_DIR "/bin/voxhive-render", args);
    process.waitForFinished(120000);
    RunResult r;
    r.seconds = timer.elapsed() / 1000.0;
    r.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    r.out = process.readAllStandardOutput().toStdString();
    r.err = process.readAllStandardError().toStdString();
    return r;
}

std::vector<std::int16_t> Call(int n) {
    std::vector<std::int16_t> v(n);
    for (int i = 0; i < n; ++i)
        v[i] = static_cast<std::int16_t>(9000 * std::sin(i * 0.37) + (i % 50) * 20);
    return v;
}

std::vector<std::int16_t> ReadSamples(const std::string& path) {
    WaveBytes bytes = ReadFileBytes(path);
    std::vector<std::int16_t> samples;
    if (bytes.size() < 44) return samples;
    samples.resize((bytes.size() - 44) / 2);
    std::memcpy(samples.data(), bytes.data() + 44, samples.size() * 2);
    return samples;
}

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
    EXPECT_EQ(r.out.substr(0, 14), "     1  K1ABC\n");

    // The draws with one producer come in a fixed order: the shuffle at start-up
    // and at the start (two each for one file), the call's character, then the
    // mixer's start offset.
    SeedRandom(4242);
    for (int i = 0; i < 4; ++i) RandomDraw();
    CSsbShifter scratch;
    DrawStationCharacter(scratch, 20);
    const int offset = RandomInRange(0, 63);

    std::vector<std::int16_t> heard = ReadSamples(out);
    const size_t start = 8192 + offset;
    ASSERT_GE(heard.size(), start + call.size());
    for (size_t i = 0; i < start; ++i) ASSERT_EQ(heard[i], 0) << i;
    for (size_t i = 0; i < call.size(); ++i) ASSERT_EQ(heard[start + i], call[i]) << i;
    EXPECT_EQ(heard.size(), (8192u + 2 * 11025 + 63) / 64 * 64);  // whole blocks

    // The same seed renders the same file.
    const std::string again = outputs.File("again.wav");
    RunResult r2 = RunRender({"--calls", QString::fromStdString(folder.Path()), "--stations", "1",
                              "--no-ssb", "--no-qsb", "--no-drift", "--seed", "4242", "--seconds",
                              "2", "-o", QString::fromStdString(again)});
    ASSERT_EQ(r2.exitCode, 0);
    const std::vector<std::int16_t> heardAgain = ReadSamples(again);
    ASSERT_EQ(heardAgain.size(), heard.size());
    for (size_t i = 0; i < heard.size(); ++i) ASSERT_EQ(heardAgain[i], heard[i]) << "sample " << i;
}

TEST(RenderTool, FourStationsForSixtySecondsRenderFarFasterThanRealTime) {
    CTempFolder folder;
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(
            WriteWaveFile(folder.File("c" + std::to_string(i) + ".wav"), Call(8000 + 900 * i)));
    CTempFolder outputs;
    RunResult r = RunRender({"--calls", QString::fromStdString(folder.Path()), "--noise", "--seed",
                             "1", "-o", QString::fromStdString(outputs.File("out.wav"))});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_LT(r.seconds, 15.0);
    EXPECT_GT(std::count(r.out.begin(), r.out.end(), '\n'), 40);
}

TEST(RenderTool, FailuresAndUsage) {
    CTempFolder empty;
    CTempFolder calls;
    ASSERT_TRUE(WriteWaveFile(calls.File("k1a.wav"), Call(3000)));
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
    };
    for (const Case& c : cases) {
        RunResult r = RunRender(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.name << ": " << r.err;
        EXPECT_NE(r.err.find(c.errorPart), std::string::npos) << c.name << ": " << r.err;
    }
    RunResult help = RunRender({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("Usage: voxhive-render"), std::string::npos);
}

}  // namespace
