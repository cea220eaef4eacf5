// SPDX-License-Identifier: GPL-3.0-or-later
// voxhive-contest's band conditions: each a switch of the session.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/ToolRun.h"
#include "support/WaveFiles.h"

namespace {

// Compares a plain session of voxhive-contest with sessions that add one band option. The fixture
// writes six call files for the callers, and RunContest starts the tool with a fixed seed and
// gathers exit code, messages, samples and timeline into one Session. As seed and callers stay the
// same, a difference between two sessions comes from the option. Samples and timeline stay empty
// when the tool fails.
struct Session {
    int exitCode = -1;
    std::string err, timeline;
    std::vector<std::int16_t> samples;
};

Session RunContest(const CTempFolder& calls, const CTempFolder& out, const QString& options) {
    const std::string wave = out.File("out.wav");
    const std::string timeline = out.File("timeline.tsv");
    // Both files are removed first, so a failed run cannot be taken for a good one by what an
    // earlier run left in the same folder.
    std::remove(wave.c_str());
    std::remove(timeline.c_str());
    QStringList args{"--calls",
                     QString::fromStdString(calls.Path()),
                     "--mycall",
                     "N0OP",
                     "--seed",
                     "77",
                     "--auto",
                     "--minutes",
                     "1",
                     "--messages",
                     QString::fromStdString(out.File("none")),
                     "--timeline",
                     QString::fromStdString(timeline),
                     // The folder's callers, each a call file.
                     "--stations",
                     "folder",
                     "-o",
                     QString::fromStdString(wave)};
    // "--qrn 2" becomes two arguments and an empty string adds none. The split is at each space,
    // so a value cannot hold one.
    args += options.split(' ', Qt::SkipEmptyParts);
    const ToolRun run = RunTool("voxhive-contest", args);
    Session s;
    s.exitCode = run.exitCode;
    s.err = run.err;
    if (s.exitCode == 0) {
        s.samples = ReadWaveSamples(wave);
        std::ifstream in(timeline);
        std::ostringstream text;
        text << in.rdbuf();
        s.timeline = text.str();
    }
    return s;
}

class ContestBands : public ::testing::Test {
protected:
    void SetUp() override {
        const char* names[] = {"K1ABC", "DL2XYZ", "JA1QRP", "G4AAA", "VE3BB", "OH2CC"};
        for (int c = 0; c < 6; ++c) {
            // Lengths run from 7000 to 10500 samples, about 0.63 to 0.95 seconds, and the low tone
            // from 130 to 185 Hz, so no two callers sound alike.
            std::vector<std::int16_t> call(7000 + 700 * c);
            for (size_t i = 0; i < call.size(); ++i) {
                const double t = i / 11025.0;
                // The envelope swings between 0 and 1 four times a second and the two tones add up
                // to at most 1.5, so the peak stays below 10500 and fits 16 bits.
                call[i] =
                    static_cast<std::int16_t>(7000 * (0.5 + 0.5 * std::sin(2 * M_PI * 4 * t)) *
                                              (std::sin(2 * M_PI * (130 + 11 * c) * t) +
                                               0.5 * std::sin(2 * M_PI * 1100 * t)));
            }
            ASSERT_TRUE(WriteWaveFile(calls.File(std::string(names[c]) + ".WAV"), call));
        }
    }
    CTempFolder calls, out;
};

TEST_F(ContestBands, SwitchesChangeTheSoundNotWhatTheCallersDo) {
    const Session plain = RunContest(calls, out, "");
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    ASSERT_NE(plain.timeline.find("59"), std::string::npos);
    // The callers' strengths spread over 20 dB is the session's own default.
    EXPECT_EQ(RunContest(calls, out, "--strengths 20").samples, plain.samples);
    // Each option is tried alone against the plain run: the samples must change and their number
    // must not.
    for (const char* options : {"--qrn 2", "--flutter all", "--agc 700", "--strengths 6"}) {
        SCOPED_TRACE(options);
        const Session s = RunContest(calls, out, options);
        ASSERT_EQ(s.exitCode, 0) << s.err;
        EXPECT_NE(s.samples, plain.samples);
        EXPECT_EQ(s.samples.size(), plain.samples.size());
        // The sound only: the same transmissions at the same samples (a
        // perfect operator hears every caller whatever their levels).
        if (std::string(options) != "--strengths 6") {
            EXPECT_EQ(s.timeline, plain.timeline);
        }
    }
    // The station nearby takes one call file for itself: the callers are the others.
    const Session qrm = RunContest(calls, out, "--qrm");
    ASSERT_EQ(qrm.exitCode, 0) << qrm.err;
    EXPECT_NE(qrm.samples, plain.samples);
    int absent = 0;
    for (const char* call : {"K1ABC", "DL2XYZ", "JA1QRP", "G4AAA", "VE3BB", "OH2CC"}) {
        const bool before = plain.timeline.find(call) != std::string::npos;
        const bool now = qrm.timeline.find(std::string("\t") + call + "\t") != std::string::npos;
        // A caller may drop out with --qrm, but none may appear that the plain session did not
        // have.
        EXPECT_TRUE(before || !now) << call;
        // Adds one for each call that is no longer a whole column of the timeline.
        absent += !now;
    }
    EXPECT_GE(absent, 1);
}

TEST_F(ContestBands, BadBandOptionsAreUsageErrors) {
    struct Case {
        const char* options;
        const char* part;
    } cases[] = {
        {"--qrn 0", "--qrn takes"},
        {"--qrn 30", "--qrn takes"},
        {"--flutter many", "--flutter takes"},
        {"--strengths 41", "--strengths takes"},
        {"--agc 100", "--agc takes"},
    };
    for (const Case& c : cases) {
        const Session s = RunContest(calls, out, c.options);
        EXPECT_EQ(s.exitCode, 2) << c.options;
        EXPECT_NE(s.err.find(c.part), std::string::npos) << c.options << ": " << s.err;
    }
}

}  // namespace
