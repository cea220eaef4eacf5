// SPDX-License-Identifier: GPL-3.0-or-later
// voxhive-render's band conditions, measured on what it renders.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "bands/CBandConditions.h"
#include "support/CrashMeasures.h"
#include "support/SignalMeasures.h"
#include "support/ToolRun.h"
#include "support/WaveFiles.h"

namespace {

// Renders short pileups with voxhive-render and measures what each band condition does to the
// sound. The seed is fixed, so two renders differ only through their options, and subtracting one
// from the other leaves what a condition added. Most tests make a plain render first, then one
// with the condition, and compare them sample by sample or in short windows. The limits are bands
// around the expected values, not exact figures.
struct Rendered {
    int exitCode = -1;
    std::string log, err;
    std::vector<std::int16_t> samples;
};

// Every render writes the same out.wav and loads it before returning, so a later call may
// overwrite the file while earlier results stay valid. The options are split at spaces, so no
// single value may contain one.
Rendered Render(const CTempFolder& calls, const CTempFolder& out, const QString& options,
                int seconds = 20) {
    const std::string file = out.File("out.wav");
    QStringList args{"--calls",   QString::fromStdString(calls.Path()),
                     "--seconds", QString::number(seconds),
                     "--seed",    "4242",
                     "-o",        QString::fromStdString(file)};
    args += options.split(' ', Qt::SkipEmptyParts);
    const ToolRun run = RunTool("voxhive-render", args);
    Rendered r;
    r.exitCode = run.exitCode;
    r.log = run.out;
    r.err = run.err;
    // After a failed run the samples stay empty; otherwise the file of an earlier render could
    // pass for the result of this one.
    if (r.exitCode == 0) r.samples = ReadWaveSamples(file);
    return r;
}

// Calls named as call signs, so the station nearby finds callers too.
void WriteCalls(const CTempFolder& folder) {
    const char* names[] = {"K1ABC", "DL2XYZ", "JA1QRP", "G4AAA", "VE3BB", "OH2CC", "PA0DD", "W9EE"};
    for (int c = 0; c < 8; ++c) {
        // The lengths run from 6000 to 12300 samples, about 0.54 to 1.12 seconds, so no two calls
        // are equally long.
        std::vector<std::int16_t> call(6000 + 900 * c);
        for (size_t i = 0; i < call.size(); ++i) {
            const double t = i / 11025.0;
            // A voice-like buzz at a pitch of its own, in syllables.
            const double syllables = 0.5 + 0.5 * std::sin(2 * M_PI * 4 * t);
            // The three sines add up to at most 1 + 0.6 + 0.4 = 2, and the division by 2 keeps the
            // peak within 9000, well inside 16 bits.
            call[i] = static_cast<std::int16_t>(9000 * syllables *
                                                (std::sin(2 * M_PI * (120 + 15 * c) * t) +
                                                 0.6 * std::sin(2 * M_PI * 900 * t) +
                                                 0.4 * std::sin(2 * M_PI * (1700 + 40 * c) * t)) /
                                                2);
        }
        // ASSERT_TRUE can only be used in a function returning void. It leaves just this function,
        // but Google Test does not run the test body after a fatal failure in SetUp.
        ASSERT_TRUE(WriteWaveFile(folder.File(std::string(names[c]) + ".WAV"), call));
    }
}

// Recovers what a condition added to a plain render. The result has the length of the shorter
// input, and a difference has to fit in 16 bits to keep its value.
std::vector<std::int16_t> Difference(const std::vector<std::int16_t>& a,
                                     const std::vector<std::int16_t>& b) {
    std::vector<std::int16_t> d(std::min(a.size(), b.size()));
    for (size_t i = 0; i < d.size(); ++i) d[i] = static_cast<std::int16_t>(a[i] - b[i]);
    return d;
}

class RenderBands : public ::testing::Test {
protected:
    void SetUp() override { WriteCalls(m_calls); }
    CTempFolder m_calls, m_out;
};

TEST_F(RenderBands, EachConditionChangesTheSoundAndLeavesThePileupsCallsAlone) {
    const Rendered plain = Render(m_calls, m_out, "--stations 4 --noise");
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    for (const char* options :
         {"--qrn 2", "--qrm", "--flutter all", "--flutter few", "--strengths 20", "--agc 500",
          "--qrn 3 --qrm --flutter few --strengths 12 --agc 1500"}) {
        SCOPED_TRACE(options);
        const Rendered r = Render(m_calls, m_out, QString("--stations 4 --noise ") + options);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        // The same calls at the same times: the pileup's draws are its own.
        EXPECT_EQ(r.log, plain.log);
        EXPECT_EQ(r.samples.size(), plain.samples.size());
        // Without this, an option that was accepted and ignored would pass, since the log and the
        // length have to stay the same anyway.
        EXPECT_NE(r.samples, plain.samples);
    }
}

TEST_F(RenderBands, StaticOfAMinuteHasTheCrashRateAndDecaysAndItsOwnDraws) {
    const Rendered plain = Render(m_calls, m_out, "--stations 1", 60);
    const Rendered qrn = Render(m_calls, m_out, "--stations 1 --qrn 2", 60);
    ASSERT_EQ(qrn.exitCode, 0) << qrn.err;
    // What the static added, measured on the rendered file.
    const std::vector<std::int16_t> added = Difference(qrn.samples, plain.samples);
    const Crashes found = FindCrashes(added, CBandConditions::LoudestCrash(1));
    // Within 0.2 of 2 per second means 108 to 132 crashes in the minute.
    EXPECT_NEAR(found.onsets.size() / 60.0, 2.0, 0.2);
    // Guards the division below and asks for enough decays to make their mean steady; about 120
    // crashes are expected.
    ASSERT_GT(found.decays.size(), 60u);
    double mean = 0;
    for (double d : found.decays) mean += d;
    mean /= found.decays.size();
    EXPECT_NEAR(mean, 0.110, 0.011);
    RecordProperty("crashes_per_second", std::to_string(found.onsets.size() / 60.0));
    RecordProperty("mean_decay_seconds", std::to_string(mean));
    // With the levels spread too, the static is the same: one condition on
    // or off leaves another's draws alone.
    const Rendered spread = Render(m_calls, m_out, "--stations 1 --strengths 20", 60);
    const Rendered both = Render(m_calls, m_out, "--stations 1 --strengths 20 --qrn 2", 60);
    const std::vector<std::int16_t> again = Difference(both.samples, spread.samples);
    ASSERT_EQ(again.size(), added.size());
    int apart = 0;
    // Samples are whole numbers, so rounding can move each difference by up to 1 and two of them
    // apart by 2. Larger gaps are counted, which gives one failure rather than one for each
    // sample.
    for (size_t i = 0; i < added.size(); ++i) apart += std::abs(again[i] - added[i]) > 2;
    EXPECT_EQ(apart, 0);
}

TEST_F(RenderBands, StrengthsSpreadTheCallsLevelsOverTheSpanBelowTheirOwn) {
    const Rendered plain = Render(m_calls, m_out, "--stations 1 --no-qsb", 60);
    const Rendered spread = Render(m_calls, m_out, "--stations 1 --no-qsb --strengths 20", 60);
    ASSERT_EQ(spread.exitCode, 0) << spread.err;
    std::vector<double> db;
    // Windows of 2756 samples are a quarter of a second. A shorter piece left at the end is not
    // measured.
    for (size_t a = 0; a + 2756 <= plain.samples.size(); a += 2756) {
        const double p = RmsBetween(plain.samples, a, a + 2756);
        // Pauses and faint edges are passed over, because a ratio to almost nothing says nothing
        // about the level of a call.
        if (p < 300) continue;
        // The level against the plain render: a window falling from 1000 to 500 gives about -6 dB.
        db.push_back(20 * std::log10(RmsBetween(spread.samples, a, a + 2756) / p));
    }
    ASSERT_GT(db.size(), 50u);
    std::sort(db.begin(), db.end());
    EXPECT_GE(db.front(), -20.5);
    EXPECT_LE(db.back(), 0.1);
    // The two limits above would also hold if every call were lowered by the same amount; this one
    // requires the levels to differ.
    EXPECT_GT(db.back() - db.front(), 12.0);
    RecordProperty("levels_db", std::to_string(db.front()) + " to " + std::to_string(db.back()));
}

TEST_F(RenderBands, TheStationNearbyTransmitsInTurnsUnderTheCallers) {
    const Rendered plain = Render(m_calls, m_out, "--stations 1", 60);
    const Rendered qrm = Render(m_calls, m_out, "--stations 1 --qrm", 60);
    ASSERT_EQ(qrm.exitCode, 0) << qrm.err;
    const std::vector<std::int16_t> added = Difference(qrm.samples, plain.samples);
    // It talks and listens: a good part of the time on the air, and pauses.
    int on = 0, windows = 0;
    // Windows of 1102 samples are a tenth of a second, so a minute gives about 600, and the share
    // on the air must lie between about 120 and 540 of them.
    for (size_t a = 0; a + 1102 <= added.size(); a += 1102, ++windows)
        on += RmsBetween(added, a, a + 1102) > 100;
    EXPECT_GT(on, windows / 5);
    EXPECT_LT(on, windows * 9 / 10);
    // Below the caller: 6 to 20 dB under a station of the pileup's level.
    const double db =
        20 * std::log10(RmsBetween(added, 0, added.size()) / RmsBetween(plain.samples, 0, added.size()));
    RecordProperty("qrm_db_to_caller", std::to_string(db));
    RecordProperty("qrm_on_air_share", std::to_string(on / double(windows)));
    // The limits are wider than the 6 to 20 dB named above, because both levels are taken over the
    // whole minute with the pauses included.
    EXPECT_LT(db, -3.0);
    EXPECT_GT(db, -30.0);
}

}  // namespace
