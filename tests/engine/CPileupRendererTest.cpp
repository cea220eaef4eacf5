// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>

#include "engine/CPileupRenderer.h"
#include "platform/MessageBox.h"
#include "support/WaveFiles.h"

namespace {

// In the test binary, so the threaded build checks the render's own threads:
// the producers' turns, their pieces and the clock that waits for them.
TEST(CPileupRenderer, ThreadedRendersOfOneSeedAreTheSameAndOfAnotherDiffer) {
    CTempFolder calls;
    // Lengths run from 4000 to 29000 samples and each tone has its own pitch, so a different
    // choice or order of calls shows in the output.
    for (int c = 0; c < 6; ++c) {
        std::vector<std::int16_t> call(4000 + 5000 * c);
        for (size_t i = 0; i < call.size(); ++i)
            call[i] = static_cast<std::int16_t>(7000 * std::sin(i * (0.07 + 0.02 * c)));
        ASSERT_TRUE(WriteWaveFile(calls.File("c" + std::to_string(c) + ".wav"), call));
    }
    // A separate folder keeps a.wav out of the calls given to the next render.
    CTempFolder outputs;
    CMessageBoxRecorder boxes;
    // A new renderer each time leaves the seed, the output name and the log as the only things
    // that differ between renders.
    auto render = [&](std::uint32_t seed, const std::string& name, std::vector<std::string>& log) {
        PileupRenderSettings settings;
        settings.callFolder = calls.Path();
        settings.seconds = 20;
        settings.stations = 10;
        settings.noise = 1;
        settings.seed = seed;
        settings.output = outputs.File(name);
        CPileupRenderer renderer;
        std::string error;
        EXPECT_TRUE(renderer.Render(settings, log, error)) << error;
    };
    std::vector<std::string> first, second, other;
    render(5, "a.wav", first);
    render(5, "b.wav", second);
    render(6, "c.wav", other);
    // Without this, two empty logs would pass as equal.
    EXPECT_GT(first.size(), 30u);
    EXPECT_EQ(first, second);
    EXPECT_TRUE(ReadFileBytes(outputs.File("a.wav")) == ReadFileBytes(outputs.File("b.wav")));
    // This shows that the seed reaches the sound; the equality above would also hold if the seed
    // were ignored.
    EXPECT_FALSE(ReadFileBytes(outputs.File("a.wav")) == ReadFileBytes(outputs.File("c.wav")));
    EXPECT_TRUE(boxes.Boxes().empty());
}

}  // namespace
