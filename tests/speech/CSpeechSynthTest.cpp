// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "speech/CFliteSynth.h"
#include "speech/CSpeechSynth.h"

namespace {

// A name espeak-ng does not list never reaches it: a long one overflowed its
// buffer, a path made it read and print that file.
TEST(CSpeechSynth, SpeaksOnlyVoicesOfItsOwnList) {
    CSpeechSynth synth;
    std::string error;
    // espeak-ng is one per process: a contest test run before in this
    // process keeps it (ctest runs each test alone).
    if (!synth.Open(error) && error.find("already in use") != std::string::npos)
        GTEST_SKIP() << error;
    ASSERT_TRUE(synth.Open(error)) << error;
    const struct {
        std::string accent;
        std::string variant;
        bool speaks;
    } cases[] = {
        {"gmw/en-US", "", true},
        {"gmw/en-US", "m3", true},
        {"gmw/en-US", std::string(40, 'm'), false},
        {std::string(47, 'a'), "", false},
        {"gmw/en-US+" + std::string(37, 'x'), "", false},
        {"../../../../../../etc/passwd", "", false},
        {"/etc/passwd", "", false},
        {"gmw/en-US", "../../../../etc/passwd", false},
        {"gmw/xx-nothing", "", false},
        {"gmw/en-US", "nobody", false},
    };
    for (const auto& c : cases) {
        CSpeechSynth::Voice voice;
        voice.accent = c.accent;
        voice.variant = c.variant;
        std::vector<short> samples;
        error.clear();
        EXPECT_EQ(synth.Speak("K1ABC", voice, 1, samples, error) == 1, c.speaks)
            << c.accent << "+" << c.variant << ": " << error;
        if (!c.speaks) {
            EXPECT_TRUE(samples.empty());
            EXPECT_NE(error.find("has no voice"), std::string::npos) << error;
            EXPECT_LT(error.size(), 120u) << error;
        }
    }
}

TEST(CFliteSynth, RefusesNamesOutsideItsList) {
    CFliteSynth synth;
    std::string error;
    ASSERT_TRUE(synth.Open(error)) << error;
    for (const std::string& name :
         {std::string(60, 'k'), std::string("../../etc/passwd"), std::string("slt\x1b[2J")}) {
        CFliteSynth::Voice voice;
        voice.name = name;
        std::vector<short> samples;
        int rate = 0;
        EXPECT_FALSE(synth.Speak("K1ABC", voice, 1, samples, rate, error)) << name;
        EXPECT_EQ(error.find('\x1b'), std::string::npos) << error;
    }
}

}  // namespace
