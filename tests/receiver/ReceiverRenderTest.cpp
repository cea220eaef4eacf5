// SPDX-License-Identifier: GPL-3.0-or-later
// The receiver options of voxhive-render, on real renders of one station.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "dsp/CSsbShifter.h"
#include "dsp/Random.h"
#include "dsp/StationCharacter.h"
#include "support/SignalMeasures.h"
#include "support/ToolRun.h"
#include "support/WaveFiles.h"

namespace {

// Writes recordings into a temporary folder, has voxhive-render mix them into a wave file and
// measures the samples that come back. The seed, the length and the single station are the same in
// each of these renders, so two runs on the same recording differ only in the options a test adds.
// The noise tests compare against one plain render made in their SetUp. The last test skips the
// audio and looks only at how bad options are refused.
constexpr double kRate = 11025.0;
constexpr double kPi = 3.14159265358979323846;
// Goes both to the program and to SeedRandom in the RIT test, which repeats the program's draws to
// learn the station's offset; the two must stay equal.
constexpr std::uint32_t kSeed = 4242;

struct Render {
    int exitCode = -1;
    std::string err;
    std::vector<std::int16_t> samples;
};

// Runs the program to its end, then reads the file it wrote. The samples mean something only if
// exitCode is 0, so callers assert that first and print err when it fails.
Render RunRender(const std::string& calls, const QStringList& extra, const std::string& out) {
    QStringList args = {"--calls",    QString::fromStdString(calls),
                        "--stations", "1",
                        "--no-qsb",   "--no-drift",
                        "--seed",     QString::number(kSeed),
                        "--seconds",  "4",
                        "-o",         QString::fromStdString(out)};
    args += extra;
    const ToolRun run = RunTool("voxhive-render", args);
    Render r;
    r.exitCode = run.exitCode;
    r.err = run.err;
    WaveBytes bytes = ReadFileBytes(out);
    // A plain PCM wave file has 44 bytes of header before its 16-bit samples: 1044 bytes give 500
    // samples. A missing or header-only file leaves samples empty.
    if (bytes.size() > 44) {
        r.samples.resize((bytes.size() - 44) / 2);
        std::memcpy(r.samples.data(), bytes.data() + 44, r.samples.size() * 2);
    }
    return r;
}

// Recordings and renders have separate folders because the whole calls folder is handed to the
// program: an output written there would lie among the recordings at the next run.
class ReceiverRender : public ::testing::Test {
protected:
    std::string Out(const std::string& name) { return outputs.File(name); }
    CTempFolder calls;
    CTempFolder outputs;
};

TEST_F(ReceiverRender, SteadyCallComesOutMovedByTheRit) {
    // Nine seconds of tone against four rendered, so the recording does not run out inside the
    // measured stretch.
    std::vector<std::int16_t> tone(9 * 11025);
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = static_cast<std::int16_t>(12000 * std::sin(2 * kPi * 1000 * i / kRate));
    ASSERT_TRUE(WriteWaveFile(calls.File("k1abc.wav"), tone));

    // The station's own offset, from the draws the seed gives (the shuffles at
    // start-up and start, then the call's character).
    SeedRandom(kSeed);
    // The count of draws and their order are part of the expected value. If the program comes to
    // draw once more or once less before the call's character, the offset worked out here is no
    // longer the station's and this number must follow.
    for (int i = 0; i < 4; ++i) RandomDraw();
    // No audio passes through this shifter; it only receives the drawn character so that its
    // offset can be read.
    CSsbShifter scratch;
    DrawStationCharacter(scratch, 20);
    // The pitch expected at RIT 0. With an offset of 30 Hz, for example, it is 1030 Hz, and a RIT
    // of -400 should bring it to 630 Hz.
    const double station = 1000 + scratch.Offset();

    for (int rit : {-400, -100, 0, 250, 700}) {
        Render r = RunRender(calls.Path(), {"--rit", QString::number(rit)}, Out("rit.wav"));
        // Each pass writes the same rit.wav, so after a failed run the file could still be the
        // previous pass's; the exit code has to be checked before the samples.
        ASSERT_EQ(r.exitCode, 0) << r.err;
        ASSERT_GT(r.samples.size(), 4u * 11025);
        // Measures from sample 12192 to 44100, leaving out about the first 1.1 seconds; the length
        // check above keeps the end of that window inside the render.
        EXPECT_NEAR(ToneFrequency(r.samples, 8192 + 4000, 4 * 11025), station + rit, 3)
            << "RIT " << rit;
    }
}

class ReceiverRenderNoise : public ReceiverRender {
protected:
    void SetUp() override {
        // A fixed seed gives the same noise on every run, so a failure can be repeated.
        std::mt19937 gen(11);
        std::uniform_int_distribution<int> d(-9000, 9000);
        std::vector<std::int16_t> noise(9 * 11025);
        for (auto& s : noise) s = static_cast<std::int16_t>(d(gen));
        ASSERT_TRUE(WriteWaveFile(calls.File("w1n.wav"), noise));
        // The tests on this fixture pass --no-ssb as well; without it here the comparison would
        // also measure that option. A failed assertion in SetUp keeps the test body from running.
        plain = RunRender(calls.Path(), {"--no-ssb"}, Out("plain.wav"));
        ASSERT_EQ(plain.exitCode, 0) << plain.err;
    }
    Render plain;
};

TEST_F(ReceiverRenderNoise, NeutralOptionsGiveThePlainOutputBitForBit) {
    Render neutral =
        RunRender(calls.Path(), {"--no-ssb", "--rit", "0", "--gain", "0"}, Out("neutral.wav"));
    ASSERT_EQ(neutral.exitCode, 0) << neutral.err;
    // Compares exact samples: a shift of 0 Hz or a gain of 0 dB that changed even one rounding
    // would fail.
    EXPECT_EQ(neutral.samples, plain.samples);
}

TEST_F(ReceiverRenderNoise, GainOfMinusSixDecibelsHalvesTheRms) {
    Render soft = RunRender(calls.Path(), {"--no-ssb", "--gain", "-6"}, Out("soft.wav"));
    ASSERT_EQ(soft.exitCode, 0) << soft.err;
    ASSERT_EQ(soft.samples.size(), plain.samples.size());
    const size_t from = 8192 + 2000, to = 8192 + 3 * 11025;
    // -6 dB is a factor of 10^(-6/20) = 0.501, inside the 0.005 allowed around one half. Both RMS
    // values cover the same stretch, so the noise's own level cancels out.
    EXPECT_NEAR(RmsBetween(soft.samples, from, to) / RmsBetween(plain.samples, from, to), 0.5, 0.005);
}

TEST_F(ReceiverRenderNoise, FilterTakesWhiteNoiseOutsideItsBandDownByThirtyDecibels) {
    Render filtered =
        RunRender(calls.Path(), {"--no-ssb", "--filter", "300-2700"}, Out("filtered.wav"));
    ASSERT_EQ(filtered.exitCode, 0) << filtered.err;
    const size_t from = 8192 + 3000;
    // The bands keep clear of the 300 and 2700 Hz edges to leave the filter room for its slopes,
    // and stop just below half the sample rate, 5512.5 Hz. Thirty decibels is a thousandth of the
    // power.
    for (auto [lo, hi] : {std::pair{0.0, 150.0}, std::pair{3100.0, 5512.0}}) {
        const double in = BandPower(plain.samples, from, 4096, lo, hi);
        const double out = BandPower(filtered.samples, from, 4096, lo, hi);
        EXPECT_GT(10 * std::log10(in / out), 30) << lo << ".." << hi;
    }
}

TEST_F(ReceiverRender, HissLeavesNoSilenceOnceTheRunHasBegun) {
    std::vector<std::int16_t> call(3000);
    // A sawtooth from 0 to 11700 that is zero only once in 40 samples, so the call brings no long
    // run of zeros itself. It lasts 3000 samples, about 0.27 seconds, and is not looped.
    for (size_t i = 0; i < call.size(); ++i) call[i] = static_cast<std::int16_t>(i % 40 * 300);
    ASSERT_TRUE(WriteWaveFile(calls.File("k2x.wav"), call));
    Render r = RunRender(calls.Path(), {"--no-loop", "--hiss", "-30"}, Out("hiss.wav"));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    int run = 0, longest = 0;
    for (size_t i = 512; i < r.samples.size(); ++i) {
        // A sample of noise may well round to zero now and then, so single zeros are fine; only an
        // unbroken run of 32 or more counts as silence.
        run = r.samples[i] == 0 ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    EXPECT_LT(longest, 32);
}

// Each row breaks one rule, and the message must name that rule. A RIT of 15 is within range but
// no multiple of 10; 300-4000 has a good low edge, so the complaint must be about the high one.
TEST_F(ReceiverRender, BadReceiverOptionsAreUsageErrors) {
    struct Case {
        QStringList args;
        const char* errorPart;
    } cases[] = {
        {{"--rit", "2000"}, "-1500 to 1500"},  {{"--rit", "15"}, "steps of 10"},
        {{"--gain", "20"}, "-30 to 12"},       {{"--gain", "loud"}, "invalid number of dB"},
        {{"--hiss", "-70"}, "-60 to 10"},      {{"--filter", "300"}, "LOW-HIGH"},
        {{"--filter", "50-2700"}, "low edge"}, {{"--filter", "300-4000"}, "high edge"},
    };
    for (const Case& c : cases) {
        const ToolRun run = RunTool("voxhive-render", c.args + QStringList{"-o", "x.wav"}, 30000);
        EXPECT_EQ(run.exitCode, 2) << c.args.join(' ').toStdString();
        EXPECT_NE(run.err.find(c.errorPart), std::string::npos) << run.err;
    }
}

}  // namespace
