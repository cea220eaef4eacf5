// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/CallerCharacter.h"

#include <gtest/gtest.h>

#include "contest/CContestRandom.h"
#include "dsp/CSsbShifter.h"
#include "dsp/CharacterOptions.h"
#include "dsp/Random.h"
#include "dsp/StationCharacter.h"

namespace {

// Drawn from the same generator state, a caller gets exactly the character a
// pileup station gets, whichever switches are on.
TEST(CallerCharacter, DrawsWhatThePileupDraws) {
    struct Options : CCharacterOptions {
        int drift = 1, qsb = 1;
        int DriftEnabled() const override { return drift; }
        int QsbEnabled() const override { return qsb; }
    } options;
    SetCharacterOptions(&options);
    int fastFlutter = 0, noFading = 0, drifting = 0;
    for (std::uint32_t seed = 0; seed < 400; ++seed) {
        for (int sw = 0; sw < 4; ++sw) {
            const bool ssb = sw & 1;
            options.drift = (sw & 2) ? 1 : 0;
            options.qsb = seed % 3 ? 1 : 0;
            CContestRandom random(seed, 7);
            CSsbShifter pileup, caller;
            SeedRandom(random.State());
            DrawStationCharacter(pileup, ssb ? 15 : 20);
            DrawCallerCharacter(random, caller, ssb, options.drift, options.qsb);
            ASSERT_EQ(caller.Offset(), pileup.Offset()) << seed;
            ASSERT_EQ(caller.Drift(), pileup.Drift()) << seed;
            ASSERT_EQ(caller.FadeDepth(), pileup.FadeDepth()) << seed;
            ASSERT_EQ(caller.FadePhase(), pileup.FadePhase()) << seed;
            ASSERT_EQ(caller.FadeRate(), pileup.FadeRate()) << seed;
            // The next draw is the same too: as many draws were taken.
            ASSERT_EQ(random.Draw(), RandomDraw()) << seed;
            fastFlutter += caller.FadeRate() >= 10;
            noFading += caller.FadeRate() == 0;
            drifting += caller.Drift() != 0;
        }
    }
    SetCharacterOptions(nullptr);
    // Every branch of the draw was met.
    EXPECT_GT(fastFlutter, 0);
    EXPECT_GT(noFading, 0);
    EXPECT_GT(drifting, 0);
}

}  // namespace
