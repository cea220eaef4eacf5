// SPDX-License-Identifier: GPL-3.0-or-later
// Late blocks and lost devices on the manual output device: what the stream
// counts, what the program says at Stop, and how a lost device ends a run.

#include <gtest/gtest.h>

#include <QWidget>

#include "audio/WaveOutRing.h"
#include "engine/CPileupRenderer.h"
#include "platform/CManualWaveOut.h"
#include "support/EngineFixture.h"
#include "support/WaveFiles.h"

namespace {

// A window that requeues nothing: the ring runs dry as the device plays on.
class CIdleWindow : public QWidget, public CWnd {
public:
    QWidget* Widget() override { return this; }
    bool event(QEvent* e) override { return DispatchPostedMessage(this, e) || QWidget::event(e); }
};

class WaveOutLateBlocksTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(AllocWaveBlocks(), 1); }
    void TearDown() override {
        CloseWaveOut();
        PumpEvents();
        FreeWaveBlocks();
    }
    DWORD Late() {
        DWORD late = 0;
        EXPECT_EQ(waveOutGetLateBlocks(g_hWaveOut, &late), MMSYSERR_NOERROR);
        return late;
    }
    CMessageBoxRecorder boxes;
    CManualWaveOut device;
    CIdleWindow window;
};

TEST_F(WaveOutLateBlocksTest, CountsOnlyWhatThePlayingDeviceFoundMissing) {
    ASSERT_EQ(OpenWaveOut(&window), 1);
    device.Step(5);  // paused while the ring is filled: nothing is late
    ASSERT_EQ(PrimeWaveOut(&window), 1);
    EXPECT_EQ(Late(), 0u);
    device.Step(kWaveBlockCount);  // the primed blocks, none requeued
    EXPECT_EQ(Late(), 0u);
    device.Step(3);              // three requests find the ring empty
    device.Step(1, 3 * 64 + 1);  // a longer request wants four blocks
    EXPECT_EQ(Late(), 7u);

    testing::internal::CaptureStderr();
    CloseWaveOut();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "7 blocks came late\n");
    EXPECT_EQ(g_nLateBlocks, 7u);
}

TEST_F(WaveOutLateBlocksTest, AfterResetOrPauseAnEmptyRingIsNotLate) {
    ASSERT_EQ(OpenWaveOut(&window), 1);
    ASSERT_EQ(PrimeWaveOut(&window), 1);
    waveOutPause(g_hWaveOut);
    device.Step(kWaveBlockCount + 10);
    waveOutRestart(g_hWaveOut);
    waveOutReset(g_hWaveOut);
    device.Step(10);
    EXPECT_EQ(Late(), 0u);
    testing::internal::CaptureStderr();
    CloseWaveOut();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(g_nLateBlocks, 0u);
}

class PileupLateBlocksTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<std::int16_t> call(3000, 1000);
        ASSERT_TRUE(WriteWaveFile(folder.File("K1ABC.wav"), call));
        std::snprintf(dlg().m_szCallPattern, sizeof dlg().m_szCallPattern, "%s/*.wav",
                      folder.Path().c_str());
        dlg().m_nStations = 2;
        dlg().UpdateData(FALSE);
    }
    void TearDown() override {
        if (dlg().m_bRunning) dlg().StopPileup();
        PumpEvents();
        dlg().WaitForProducers();
    }
    CTrainerDlg& dlg() { return *fx.dlg; }
    // Plays blocks one at a time, letting the mixer requeue each.
    void Play(int blocks) {
        for (int i = 0; i < blocks; ++i) {
            device.Step(1);
            PumpEvents();
        }
    }
    CTempFolder folder;
    CManualWaveOut device;
    CEngineFixture fx;
};

TEST_F(PileupLateBlocksTest, AnOrdinaryRunHasNoLateBlockAndSaysNothingAtStop) {
    dlg().StartPileup();
    ASSERT_TRUE(dlg().m_bStreaming);
    Play(3 * kWaveBlockCount);
    testing::internal::CaptureStderr();
    dlg().StopPileup();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(g_nLateBlocks, 0u);
}

TEST_F(PileupLateBlocksTest, ALostDeviceStopsTheRunWithABox) {
    dlg().StartPileup();
    ASSERT_TRUE(dlg().m_bStreaming);
    Play(10);
    device.Lose("the test output stopped.");
    PumpEvents();
    EXPECT_FALSE(dlg().m_bRunning);
    EXPECT_FALSE(dlg().m_bStreaming);
    EXPECT_EQ(g_hWaveOut, nullptr);
    EXPECT_EQ(dlg().ButtonIcon(IDC_START), IDI_START);
    ASSERT_EQ(fx.boxes.Texts().size(), 1u);
    EXPECT_EQ(fx.boxes.Texts()[0], "The sound device was lost: the test output stopped.");
    EXPECT_EQ(fx.boxes.Boxes()[0].caption, AppName());
}

TEST_F(PileupLateBlocksTest, ALossNoticedAfterStopOrFromAnEarlierRunIsIgnored) {
    dlg().StartPileup();
    ASSERT_TRUE(dlg().m_bStreaming);
    device.Lose("first run");
    dlg().StopPileup();  // Stop pressed before the notice is handled
    dlg().StartPileup();
    ASSERT_TRUE(dlg().m_bStreaming);
    PumpEvents();  // the first run's notice arrives during the second
    EXPECT_TRUE(dlg().m_bStreaming);
    EXPECT_TRUE(fx.boxes.Boxes().empty());
}

TEST(PileupRenderLateBlocks, ARenderKeepsTheCountAndHasNoLateBlock) {
    CTempFolder folder;
    std::vector<std::int16_t> call(5000, 800);
    ASSERT_TRUE(WriteWaveFile(folder.File("K1ABC.wav"), call));
    CMessageBoxRecorder boxes;
    PileupRenderSettings settings;
    settings.callFolder = folder.Path();
    settings.seconds = 3;
    settings.noise = 1;
    settings.output = folder.File("out.wav");
    CPileupRenderer renderer;
    renderer.m_nLateBlocks = 99;
    std::vector<std::string> log;
    std::string error;
    testing::internal::CaptureStderr();
    ASSERT_EQ(renderer.Render(settings, log, error), 1) << error;
    EXPECT_EQ(testing::internal::GetCapturedStderr().find("came late"), std::string::npos);
    EXPECT_EQ(renderer.m_nLateBlocks, 0u);
}

}  // namespace
