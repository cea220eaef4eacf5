// SPDX-License-Identifier: GPL-3.0-or-later
// The output ring through the real sound server: SDL audio into the private
// PulseAudio server's null sink, recorded from its monitor.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "audio/WaveOutRing.h"
#include "support/EngineFixture.h"
#include "support/SoundCheck.h"
#include "support/TimingBounds.h"

namespace {

TEST(WaveOutSound, ToneInOneSlotIsHeardAfterThePrimedSilence) {
    if (!HavePrivatePulseServer())
        GTEST_SKIP() << "no private PulseAudio server (PULSE_SERVER unset)";
    CEngineFixture fx;
    CTrainerDlg& dlg = *fx.dlg;

    // Two seconds of a 1000 Hz tone, ready in slot 0 before the output starts.
    const int n = 2 * 11025;
    PutSteadyToneAlone(dlg, n);

    CMonitorRecording recording;
    ASSERT_TRUE(recording.Start());
    ASSERT_EQ(OpenWaveOut(&dlg), 1) << (fx.boxes.Texts().empty() ? "" : fx.boxes.Texts()[0]);
    ASSERT_EQ(PrimeWaveOut(&dlg), 1);
    const double primedAt = recording.LeadSeconds() + recording.Elapsed();
    PumpUntil([&] { return recording.Elapsed() > primedAt + 3.5; }, 10000);
    CloseWaveOut();
    PumpEvents();
    std::vector<std::int16_t> heard = recording.Stop();
    EXPECT_TRUE(fx.boxes.Boxes().empty());
    // A busy machine may make a block late; the fault counted dozens.
    EXPECT_LE(g_nLateBlocks, TimingBound(10u, 0u));

    const long onset = FirstLoudSample(heard, 2000);
    ASSERT_GE(onset, 0) << "no tone heard in " << heard.size() << " samples";
    const double delay = onset / 11025.0 - primedAt;
    // 8192 silent samples (0.743 s) come first, plus the server's own latency
    // (the gate: within a second past them).
    std::printf("tone heard %.0f ms after the priming, %lu late blocks\n", delay * 1000,
                static_cast<unsigned long>(g_nLateBlocks));
    EXPECT_GT(delay, 0.6);
    EXPECT_LT(delay, TimingBound(1.75, 1.1));
    const double frequency = ZeroCrossingFrequency(heard, onset + 1000, 11025, 11025);
    EXPECT_NEAR(frequency, 1000.0, 10.0);
    RecordProperty("delay_ms", static_cast<int>(delay * 1000));
}

// With nobody recording, the null sink sleeps for long stretches and a new
// stream waits up to a second or two for the server's second request. Nothing
// has been played yet, so that wait is the start's latency, not a gap; a late
// count there would be a false "blocks came late" on the first Start.
TEST(WaveOutSound, ANewDeviceOnAnIdleServerStartsWithoutLateBlocks) {
    if (!HavePrivatePulseServer())
        GTEST_SKIP() << "no private PulseAudio server (PULSE_SERVER unset)";
    CloseIdleSdlWaveOut();
    CEngineFixture fx;
    CTrainerDlg& dlg = *fx.dlg;
    PutSteadyToneAlone(dlg, 2 * 11025);
    ASSERT_EQ(OpenWaveOut(&dlg), 1) << (fx.boxes.Texts().empty() ? "" : fx.boxes.Texts()[0]);
    ASSERT_EQ(PrimeWaveOut(&dlg), 1);
    PumpUntil([] { return false; }, 3000);
    CloseWaveOut();
    PumpEvents();
    EXPECT_TRUE(fx.boxes.Boxes().empty());
    // The sleeping sink's wait counted 78 to 277; a busy machine may make a
    // block or two really late.
    std::printf("a new device on an idle server: %lu late blocks\n",
                static_cast<unsigned long>(g_nLateBlocks));
    EXPECT_LE(g_nLateBlocks, TimingBound(10u, 0u));
}

TEST(WaveOutSound, NoSoundServerGivesTheDevicesTextInOneBox) {
    CUnreachableSoundServer noServer;
    CEngineFixture fx;
    EXPECT_EQ(OpenWaveOut(fx.dlg.get()), 0);
    ASSERT_EQ(fx.boxes.Boxes().size(), 1u);
    EXPECT_FALSE(fx.boxes.Boxes()[0].text.empty());
    EXPECT_EQ(fx.boxes.Boxes()[0].caption, AppName());
    EXPECT_EQ(g_hWaveOut, nullptr);
}

TEST(WaveOutSound, WithNoSoundServerTheBoxNamesEverySoundSystemTried) {
    CUnreachableSoundServer noServer(true);
    CEngineFixture fx;
    if (OpenWaveOut(fx.dlg.get()) == 1) {
        CloseWaveOut();
        GTEST_SKIP() << "this machine has a sound card SDL can open without a server";
    }
    ASSERT_EQ(fx.boxes.Boxes().size(), 1u);
    const std::string text = fx.boxes.Boxes()[0].text;
    // The box has room for 127 characters: every name, and the first answer.
    EXPECT_EQ(text.rfind("Tried pulseaudio, alsa", 0), 0u) << text;
    EXPECT_NE(text.find("pulseaudio said: "), std::string::npos) << text;
}

}  // namespace
