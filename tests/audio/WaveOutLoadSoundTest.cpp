// SPDX-License-Identifier: GPL-3.0-or-later
// The live output under load: a steady tone through the output ring, SDL audio
// and the private PulseAudio server, while every core runs a busy loop. The
// null sink's monitor must carry the tone, never losing it for a second (the
// soak run: without a single broken period).

#include <gtest/gtest.h>

#include <cmath>

#include "audio/WaveOutRing.h"
#include "support/BusyLoad.h"
#include "support/EngineFixture.h"
#include "support/SoundCheck.h"
#include "support/TimingBounds.h"

namespace {

TEST(WaveOutLoadSound, SteadyToneHasNoBrokenPeriodWithEveryCoreBusy) {
    if (!HavePrivatePulseServer())
        GTEST_SKIP() << "no private PulseAudio server (PULSE_SERVER unset)";
    CEngineFixture fx;
    CTrainerDlg& dlg = *fx.dlg;

    // Nine seconds of 1000 Hz in slot 0, one station, nothing else.
    const int n = 9 * 11025;
    PutSteadyToneAlone(dlg, n);

    CMonitorRecording recording;
    ASSERT_TRUE(recording.Start());
    std::vector<std::int16_t> heard;
    {
        CBusyLoad load;
        ASSERT_EQ(OpenWaveOut(&dlg), 1) << (fx.boxes.Texts().empty() ? "" : fx.boxes.Texts()[0]);
        ASSERT_EQ(PrimeWaveOut(&dlg), 1);
        const double primedAt = recording.LeadSeconds() + recording.Elapsed();
        PumpUntil([&] { return recording.Elapsed() > primedAt + 0.75 + 9.0 + 0.5; }, 20000);
        CloseWaveOut();
        PumpEvents();
    }
    heard = recording.Stop();
    EXPECT_TRUE(fx.boxes.Boxes().empty());

    const long onset = FirstLoudSample(heard, 2000);
    ASSERT_GE(onset, 0) << "no tone heard in " << heard.size() << " samples";
    // The tone's own start and end are left out: a call begins at a random
    // offset in its block and the recording may stop before the end.
    const size_t from = onset + 1000;
    const size_t to = onset + n - 2000;
    ASSERT_GT(heard.size(), to) << "the recording ended early";
    const int breaks = CountBrokenPeriods(heard, from, to, 11025, 1000.0);
    const double quiet = LongestQuiet(heard, from, to, 2000) / 11025.0;
    RecordProperty("broken_periods", breaks);
    std::printf("9 s under load: %d broken periods, longest gap %.0f ms\n", breaks, quiet * 1000);
    EXPECT_LT(quiet, 1.0) << "the tone stopped for " << quiet << " s";
    if (SoakRun()) {
        EXPECT_EQ(breaks, 0) << "the tone broke " << breaks << " times in "
                             << (to - from) / 11025.0 << " s";
    }
}

}  // namespace
