// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QWidget>
#include <vector>

#include "audio/WaveOutRing.h"
#include "platform/CManualWaveOut.h"
#include "support/EngineFixture.h"

namespace {

// A window that notes the blocks reported done, in the order they arrive.
class CBlockLog : public QWidget, public CWnd {
public:
    QWidget* Widget() override { return this; }
    LRESULT WindowProc(UINT message, WPARAM, LPARAM lParam) override {
        // Only the header's address is kept, so a test can compare it with &g_waveBlocks[i] to see
        // which block came back. Nothing is requeued here.
        if (message == WM_BLOCKDONE) done.push_back(reinterpret_cast<WAVEHDR*>(lParam));
        return 0;
    }
    // Block messages are posted, so done fills only while events are pumped; tests call PumpEvents
    // before they read it.
    bool event(QEvent* e) override { return DispatchPostedMessage(this, e) || QWidget::event(e); }
    std::vector<WAVEHDR*> done;
};

class WaveOutRingTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(AllocWaveBlocks(), 1); }
    // The order matters: closing posts the remaining blocks back to the window, the pump delivers
    // those messages while window and headers still exist, and only then are the buffers freed. It
    // also runs after tests that have closed the device themselves or never opened it.
    void TearDown() override {
        CloseWaveOut();
        PumpEvents();
        FreeWaveBlocks();
    }
    CMessageBoxRecorder boxes;
    CManualWaveOut device;
    CBlockLog window;
};

TEST_F(WaveOutRingTest, AllocatesZeroedBlocksOfOneHundredTwentyEightPlayedBytes) {
    for (const WAVEHDR& block : g_waveBlocks) {
        ASSERT_NE(block.lpData, nullptr);
        EXPECT_EQ(block.dwBufferLength, 128u);
        EXPECT_EQ(block.dwFlags, 0u);
        for (int i = 0; i < kBlockBufferBytes; ++i) ASSERT_EQ(block.lpData[i], 0);
    }
}

TEST_F(WaveOutRingTest, PrimesOneHundredTwentyEightSilentBlocksAndPlaysThemInOrder) {
    // Non-zero bytes in every buffer first, so the zeros played below can only come from priming
    // having cleared them.
    for (WAVEHDR& block : g_waveBlocks) std::memset(block.lpData, 0x33, kBlockBytes);
    ASSERT_EQ(OpenWaveOut(&window), 1);
    EXPECT_TRUE(device.IsPaused());
    ASSERT_EQ(PrimeWaveOut(&window), 1);
    EXPECT_FALSE(device.IsPaused());
    EXPECT_EQ(device.QueuedBlocks(), kWaveBlockCount);

    device.Step(3);
    PumpEvents();
    ASSERT_EQ(window.done.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(window.done[i], &g_waveBlocks[i]);
    for (std::int16_t s : device.Played()) ASSERT_EQ(s, 0);
    EXPECT_EQ(device.Played().size(), 3u * kBlockSamples);

    // Requeued blocks go to the back of the queue and come out after the rest.
    for (WAVEHDR* hdr : window.done) {
        // A marker in the first sample shows where a requeued block comes out in the played sound.
        reinterpret_cast<std::int16_t*>(hdr->lpData)[0] = 7;
        ASSERT_EQ(waveOutWrite(g_hWaveOut, hdr, sizeof(WAVEHDR)), MMSYSERR_NOERROR);
    }
    window.done.clear();
    device.ClearPlayed();
    // Blocks 3 to 127 are still queued ahead of the requeued 0, 1 and 2. One full round therefore
    // reports block 3 first and block 0 at index 125, whose first sample is number 125 * 64 =
    // 8000.
    device.Step(kWaveBlockCount);
    PumpEvents();
    ASSERT_EQ(window.done.size(), static_cast<size_t>(kWaveBlockCount));
    EXPECT_EQ(window.done[0], &g_waveBlocks[3]);
    EXPECT_EQ(window.done[kWaveBlockCount - 3], &g_waveBlocks[0]);
    EXPECT_EQ(device.Played()[(kWaveBlockCount - 3) * kBlockSamples], 7);
}

TEST_F(WaveOutRingTest, CloseHandsEveryQueuedBlockBackInOrder) {
    ASSERT_EQ(OpenWaveOut(&window), 1);
    ASSERT_EQ(PrimeWaveOut(&window), 1);
    device.Step(2, 32);  // one block and a half played
    CloseWaveOut();
    EXPECT_FALSE(device.IsOpen());
    PumpEvents();
    // Blocks finished by playing and blocks returned by the close are counted together, so each is
    // reported once and in queue order.
    ASSERT_EQ(window.done.size(), static_cast<size_t>(kWaveBlockCount));
    for (int i = 0; i < kWaveBlockCount; ++i) EXPECT_EQ(window.done[i], &g_waveBlocks[i]);
    for (const WAVEHDR& block : g_waveBlocks)
        EXPECT_EQ(block.dwFlags & (WHDR_INQUEUE | WHDR_PREPARED), 0u);
    // Late blocks cannot be queued on the closed device.
    EXPECT_NE(waveOutWrite(g_hWaveOut, &g_waveBlocks[0], sizeof(WAVEHDR)), MMSYSERR_NOERROR);
}

TEST_F(WaveOutRingTest, PausedDeviceConsumesNothing) {
    ASSERT_EQ(OpenWaveOut(&window), 1);
    // Queued by hand because PrimeWaveOut would also set the device running.
    for (WAVEHDR& block : g_waveBlocks) {
        waveOutPrepareHeader(g_hWaveOut, &block, sizeof(WAVEHDR));
        waveOutWrite(g_hWaveOut, &block, sizeof(WAVEHDR));
    }
    device.Step(5);
    PumpEvents();
    EXPECT_TRUE(window.done.empty());
    EXPECT_EQ(device.QueuedBlocks(), kWaveBlockCount);
}

TEST_F(WaveOutRingTest, BlockWithoutBufferIsNeverQueued) {
    std::free(g_waveBlocks[5].lpData);
    // Left unchanged, the pointer would dangle into the priming below and into FreeWaveBlocks at
    // teardown.
    g_waveBlocks[5].lpData = nullptr;
    ASSERT_EQ(OpenWaveOut(&window), 1);
    EXPECT_EQ(PrimeWaveOut(&window), 0);
    // A failed priming closes the device itself, which is what sends the blocks already queued
    // back to the window.
    EXPECT_FALSE(device.IsOpen());
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, AppName());
    PumpEvents();
    // The five blocks queued before the missing one came back.
    EXPECT_EQ(window.done.size(), 5u);
}

TEST_F(WaveOutRingTest, OpenFailureShowsTheDevicesOwnText) {
    device.FailOpen("Connection refused by the sound server");
    EXPECT_EQ(OpenWaveOut(&window), 0);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Connection refused by the sound server");
    EXPECT_EQ(boxes.Boxes()[0].caption, AppName());
    EXPECT_EQ(g_hWaveOut, nullptr);
}

}  // namespace
