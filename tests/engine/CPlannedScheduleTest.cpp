// SPDX-License-Identifier: GPL-3.0-or-later
// Turns taken ahead of the mix must give the render that takes each as the
// mix reaches it, bit for bit and line for line, where the producers' runs
// differ most: a list that runs out, a file that cannot be read, an empty
// call, calls longer than a clock period, and the noise channel.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "engine/CPileupRenderer.h"
#include "platform/MessageBox.h"
#include "support/WaveFiles.h"

namespace {

struct AheadCase {
    int stations;
    int noise;
    int loop;
    double seconds;
    std::uint32_t seed;
};

const AheadCase kAheadCases[] = {
    {1, 0, 1, 20, 3},  {1, 1, 1, 20, 4},  {4, 1, 1, 20, 5},   {10, 1, 1, 20, 6},
    {10, 0, 1, 20, 7}, {3, 1, 0, 30, 8},  {10, 1, 0, 30, 9},  {2, 0, 1, 0.5, 10},
};

TEST(CPlannedSchedule, ThreadedTurnsTakenAheadGiveTheRenderThatTakesThemInTime) {
    CTempFolder calls;
    for (int c = 0; c < 7; ++c) {
        // From a third of a second to beyond the shared clock's period.
        std::vector<std::int16_t> call(3000 + 3500 * c);
        for (size_t i = 0; i < call.size(); ++i)
            call[i] = static_cast<std::int16_t>(6000 * std::sin(i * (0.05 + 0.013 * c)) +
                                                1500 * std::sin(i * 0.91));
        ASSERT_TRUE(WriteWaveFile(calls.File("k" + std::to_string(c) + ".wav"), call));
    }
    ASSERT_TRUE(WriteWaveFile(calls.File("kempty.wav"), {}));
    std::ofstream(calls.File("kbroken.wav")) << "not a wave file";

    CTempFolder outputs;
    CMessageBoxRecorder boxes;
    for (const AheadCase& c : kAheadCases) {
        SCOPED_TRACE("stations " + std::to_string(c.stations) + " noise " +
                     std::to_string(c.noise) + " loop " + std::to_string(c.loop) + " seed " +
                     std::to_string(c.seed));
        std::vector<std::string> logs[2];
        for (int ahead = 0; ahead < 2; ++ahead) {
            PileupRenderSettings settings;
            settings.callFolder = calls.Path();
            settings.seconds = c.seconds;
            settings.stations = c.stations;
            settings.noise = c.noise;
            settings.loop = c.loop;
            settings.seed = c.seed;
            settings.output = outputs.File(std::to_string(ahead) + ".wav");
            CPileupRenderer renderer;
            renderer.m_bTurnsAhead = ahead != 0;
            std::string error;
            ASSERT_TRUE(renderer.Render(settings, logs[ahead], error)) << error;
        }
        EXPECT_EQ(logs[0], logs[1]);
        EXPECT_FALSE(logs[1].empty());
        const WaveBytes inTime = ReadFileBytes(outputs.File("0.wav"));
        EXPECT_GT(inTime.size(), 44u);
        EXPECT_TRUE(inTime == ReadFileBytes(outputs.File("1.wav")));
    }
}

}  // namespace
