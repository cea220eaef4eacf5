// SPDX-License-Identifier: GPL-3.0-or-later
// The sound server goes away in the middle of a run: the run stops as Stop
// would stop it, and a box says why.

#include <gtest/gtest.h>

#include <cmath>

#include "audio/WaveOutRing.h"
#include "support/EngineFixture.h"
#include "support/SoundCheck.h"
#include "support/WaveFiles.h"

namespace {

TEST(WaveOutLostSound, ServerKilledDuringARunStopsItWithABox) {
    COwnPulseServer server;
    if (!server.IsUp()) GTEST_SKIP() << "no PulseAudio server could be started";
    // Devices kept from earlier tests play to another server.
    CloseIdleSdlWaveOut();
    CTempFolder folder;
    std::vector<std::int16_t> call(8000);
    for (size_t i = 0; i < call.size(); ++i)
        call[i] = static_cast<std::int16_t>(8000 * std::sin(2 * M_PI * 700.0 * i / 11025));
    ASSERT_TRUE(WriteWaveFile(folder.File("K1ABC.wav"), call));

    CMessageBoxRecorder boxes;
    {
        CTrainerDlg dlg;
        g_pMainDlg = &dlg;
        dlg.m_callFolderOverride = folder.Path();
        dlg.Create();
        dlg.StartPileup();
        ASSERT_TRUE(dlg.m_bStreaming) << (boxes.Texts().empty() ? "" : boxes.Texts()[0]);
        PumpUntil([] { return false; }, 1500);
        ASSERT_TRUE(dlg.m_bStreaming);

        server.Kill();
        EXPECT_TRUE(PumpUntil([&] { return !dlg.m_bRunning; }, 5000));
        EXPECT_FALSE(dlg.m_bStreaming);
        EXPECT_EQ(g_hWaveOut, nullptr);
        EXPECT_EQ(dlg.ButtonIcon(IDC_START), IDI_START);
        ASSERT_EQ(boxes.Texts().size(), 1u);
        EXPECT_EQ(boxes.Texts()[0].rfind("The sound device was lost: ", 0), 0u) << boxes.Texts()[0];
        dlg.WaitForProducers();
        g_pMainDlg = nullptr;
    }
    CloseIdleSdlWaveOut();
}

}  // namespace
