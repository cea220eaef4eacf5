// SPDX-License-Identifier: GPL-3.0-or-later
// A whole pileup through the real sound server: SDL audio into the private
// PulseAudio server's null sink, recorded from its monitor.

#include <gtest/gtest.h>

#include <cmath>

#include "support/EngineFixture.h"
#include "support/SoundCheck.h"
#include "support/WaveFiles.h"

namespace {

// A voice-like call: a 150 Hz buzz through a few formant-like partials.
std::vector<std::int16_t> VoiceLike(int n, double pitch) {
    std::vector<std::int16_t> v(n);
    for (int i = 0; i < n; ++i) {
        const double t = i / 11025.0;
        double s = 0;
        for (int k = 1; k <= 12; ++k)
            s += std::sin(2 * M_PI * pitch * k * t) * (k >= 3 && k <= 8 ? 1.0 : 0.3);
        v[i] = static_cast<std::int16_t>(2500 * s);
    }
    return v;
}

TEST(PileupSound, PileupIsHeardThroughTheSoundServer) {
    if (!HavePrivatePulseServer())
        GTEST_SKIP() << "no private PulseAudio server (PULSE_SERVER unset)";
    CTempFolder folder;
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(WriteWaveFile(folder.File("call" + std::to_string(i) + ".wav"),
                                  VoiceLike(9000 + 700 * i, 120 + 15 * i)));
    }
    CMessageBoxRecorder boxes;
    CTrainerDlg dlg;
    g_pMainDlg = &dlg;
    dlg.m_callFolderOverride = folder.Path();
    dlg.Create();

    CMonitorRecording recording;
    ASSERT_TRUE(recording.Start());
    dlg.StartPileup();
    ASSERT_TRUE(dlg.m_bStreaming) << (boxes.Texts().empty() ? "" : boxes.Texts()[0]);
    const double startedAt = recording.LeadSeconds() + recording.Elapsed();
    PumpUntil([&] { return recording.Elapsed() > startedAt + 4.0; }, 10000);
    dlg.StopPileup();
    PumpEvents();
    dlg.WaitForProducers();
    std::vector<std::int16_t> heard = recording.Stop();
    g_pMainDlg = nullptr;

    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_GT(dlg.m_comboLog.GetCount(), 3);
    // After the primed silence the stations are heard, band-limited speech-like sound.
    const size_t from = static_cast<size_t>((startedAt + 1.5) * 11025);
    ASSERT_GT(heard.size(), from + 2 * 11025);
    EXPECT_GT(Rms(heard, from, 2 * 11025), 300.0);
    const double frequency = ZeroCrossingFrequency(heard, from, 2 * 11025, 11025);
    EXPECT_GT(frequency, 150.0);
    EXPECT_LT(frequency, 2400.0);
}

}  // namespace
