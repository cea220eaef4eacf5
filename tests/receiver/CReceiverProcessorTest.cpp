// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/CManualWaveOut.h"
#include "receiver/CReceiverProcessor.h"

namespace {

// One open device with n blocks of 64 samples queued, sample i of the stream
// being value(i).
class CQueuedDevice {
public:
    // Fills the samples first, then opens the device and queues the blocks in order. Both vectors
    // get their full size before any header points into them, so nothing moves while the device
    // holds the pointers. If the open fails, ok stays false and nothing is queued.
    template <class F>
    CQueuedDevice(int blocks, F value) : m_blocks(blocks), m_data(blocks * 64) {
        for (size_t i = 0; i < m_data.size(); ++i) m_data[i] = value(int(i));
        WAVEFORMATEX format{WAVE_FORMAT_PCM, 1, 11025, 22050, 2, 16, 0};
        ok = waveOutOpen(&m_hwo, 0, &format, 0, 0, 0) == MMSYSERR_NOERROR;
        for (int b = 0; ok && b < blocks; ++b) {
            WAVEHDR& h = m_blocks[b];
            h = WAVEHDR{};
            h.lpData = reinterpret_cast<char*>(m_data.data() + b * 64);
            // In bytes: 64 samples of 16 bits each.
            h.dwBufferLength = 128;
            waveOutPrepareHeader(m_hwo, &h, sizeof h);
            waveOutWrite(m_hwo, &h, sizeof h);
        }
    }
    // The reset comes first, because it takes back blocks still queued, and a header may only be
    // unprepared once the device is done with it. The vectors are freed after the close.
    ~CQueuedDevice() {
        if (!ok) return;
        waveOutReset(m_hwo);
        for (WAVEHDR& h : m_blocks) waveOutUnprepareHeader(m_hwo, &h, sizeof h);
        waveOutClose(m_hwo);
    }
    const std::vector<std::int16_t>& Data() const { return m_data; }
    bool ok = false;

private:
    HWAVEOUT m_hwo = nullptr;
    std::vector<WAVEHDR> m_blocks;
    std::vector<std::int16_t> m_data;
};

// Depends on i alone, so a played sample can be compared with the queued one at the same index.
// For i = 1 it is 7919 + 31 = 7950, less 15000, so -7050.
std::int16_t Noise(int i) {
    // Long signals run past int's range: wrap as unsigned, where that is defined.
    const auto u = static_cast<unsigned>(i);
    const auto wrapped = static_cast<int>(u * 7919u + u * u * 31u);
    return static_cast<std::int16_t>(wrapped % 30001 - 15000);
}

TEST(CReceiverProcessor, NeutralReceiverLeavesTheDeviceOutputAsItIs) {
    CManualWaveOut clock;
    CReceiverHook hook(ReceiverSettings{}, 3000);
    CQueuedDevice device(100, Noise);
    ASSERT_TRUE(device.ok);
    clock.Step(100);
    EXPECT_EQ(clock.Played(), device.Data());
}

TEST(CReceiverProcessor, ChangeIsHeardInTheNextBlockAndLeavingRestoresTheSound) {
    CManualWaveOut clock;
    CReceiverHook hook(ReceiverSettings{}, 3000);
    CQueuedDevice device(400, Noise);
    ASSERT_TRUE(device.ok);
    clock.Step(10);
    ReceiverSettings quiet;
    quiet.gainDb = -30;
    hook.Processor().SetSettings(quiet);
    clock.Step(100);
    // The next block already fades; within the fade the sound is down.
    const auto& played = clock.Played();
    // Ten blocks, 640 samples, were played before the change, so this is the last sample of the
    // first block after it.
    ASSERT_NE(played[640 + 63], device.Data()[640 + 63]);
    double loud = 0, soft = 0;
    // Starts 40 blocks after the change, about 0.23 seconds, to measure the settled level and not
    // the fade.
    for (int i = 64 * 50; i < 64 * 110; ++i) {
        loud += double(device.Data()[i]) * device.Data()[i];
        soft += double(played[i]) * played[i];
    }
    // Both sums are of squares, so the ratio is one of power and takes 10 times the logarithm.
    EXPECT_NEAR(10 * std::log10(soft / loud), -30, 0.5);

    hook.Processor().SetSettings(ReceiverSettings{});
    clock.Step(100);
    // The neutral settings came after block 110; ten blocks are left for the fade back, then every
    // sample must match again up to block 210.
    for (int i = 64 * 120; i < 64 * 210; ++i) ASSERT_EQ(clock.Played()[i], device.Data()[i]) << i;
}

TEST(CReceiverProcessor, NewDeviceStartsWithoutTheLastOnesSound) {
    CManualWaveOut clock;
    ReceiverSettings rit;
    // A neutral receiver passes sound through unchanged and could not show a remainder; with a RIT
    // set there is processing to carry one over.
    rit.ritHz = 300;
    CReceiverHook hook(rit, 3000);
    {
        CQueuedDevice loud(20, [](int i) { return std::int16_t(i % 2 ? 20000 : -20000); });
        clock.Step(20);
    }
    // Drops the loud samples, so the loop below sees only what the second device played.
    clock.ClearPlayed();
    CQueuedDevice silent(20, [](int) { return std::int16_t(0); });
    clock.Step(20);
    for (std::int16_t s : clock.Played()) ASSERT_EQ(s, 0);
}

TEST(CReceiverProcessor, ThreadedSwapWhileAClockRunsElsewhere) {
    CManualWaveOut clock;
    CQueuedDevice device(4000, Noise);
    ASSERT_TRUE(device.ok);
    std::atomic<bool> done{false};
    std::thread player([&] {
        while (!done.load()) {
            clock.Step(1);
            // Ends the thread when the queue runs dry, even if the loop below is still swapping.
            if (clock.QueuedBlocks() == 0) break;
        }
    });
    ReceiverSettings s;
    s.filterOn = true;
    for (int i = 0; i < 200; ++i) {
        // Each one is destroyed while the clock may be about to use it.
        s.ritHz = (i % 10) * 10;
        CReceiverHook hook(s, 3000);
    }
    done.store(true);
    player.join();
    // The call hands back the processor that was set before; null shows that the last hook took
    // itself out.
    EXPECT_EQ(SetWaveOutBlockProcessor(nullptr), nullptr);
}

}  // namespace
