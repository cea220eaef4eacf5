// SPDX-License-Identifier: GPL-3.0-or-later
// Whole pileup runs on the manual output device, over a temporary call folder.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <random>
#include <set>
#include <thread>

#include "audio/WaveOutRing.h"
#include "platform/CManualWaveOut.h"
#include "support/EngineFixture.h"
#include "support/WaveFiles.h"

namespace {

std::vector<std::int16_t> Tone(int n, double hz, int amplitude) {
    std::vector<std::int16_t> v(n);
    for (int i = 0; i < n; ++i)
        v[i] = static_cast<std::int16_t>(amplitude * std::sin(2 * M_PI * hz * i / 11025));
    return v;
}

class PileupTest : public ::testing::Test {
protected:
    void SetUp() override {
        dlg().m_szCallPattern[0] = '\0';
        std::snprintf(dlg().m_szCallPattern, sizeof dlg().m_szCallPattern, "%s/*.wav",
                      folder.Path().c_str());
    }
    void TearDown() override {
        if (dlg().m_bRunning) dlg().StopPileup();
        PumpEvents();
        dlg().WaitForProducers();
    }
    CTrainerDlg& dlg() { return *fx.dlg; }

    void AddCall(const std::string& name, const std::vector<std::int16_t>& samples) {
        ASSERT_TRUE(WriteWaveFile(folder.File(name), samples));
    }
    void SetOptions(int stations, int ssb, int qsb, int drift, int noise, int loop, int log) {
        SetPileupOptions(dlg(), stations, ssb, qsb, drift, noise, loop, log);
    }
    // Plays blocks until done() holds; false after maxBlocks.
    bool PlayUntil(const std::function<bool()>& done, int maxBlocks = 20000) {
        for (int i = 0; i < maxBlocks; ++i) {
            PumpEvents();
            if (done()) return true;
            device.Step(1);
            // Let producers prepare: the machine is not infinitely fast.
            if (i % 16 == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        PumpEvents();
        return done();
    }
    bool HeardSound() const {
        const std::vector<std::int16_t>& played = device.Played();
        return std::any_of(played.begin(), played.end(), [](std::int16_t v) { return v != 0; });
    }
    std::vector<std::string> Log() {
        PumpEvents();
        std::vector<std::string> lines;
        for (int i = 0; i < dlg().m_comboLog.GetCount(); ++i)
            lines.push_back(dlg().m_comboLog.GetLBText(i));
        return lines;
    }
    bool AllEnded(int from = 0) {
        for (int i = from; i < dlg().m_nThreads; ++i) {
            if (dlg().m_slots[i].nExitState.load() != SLOT_ENDED) return false;
        }
        return true;
    }
    bool OptionsEnabled() {
        for (int id :
             {IDC_SSB, IDC_QSB, IDC_DRIFT, IDC_LOOP, IDC_LOG, IDC_NOISE, IDC_STATIONS_SPIN}) {
            if (!dlg().GetDlgItem(id)->isEnabled()) return false;
        }
        return true;
    }

    CTempFolder folder;
    CManualWaveOut device;
    CEngineFixture fx;
};

TEST_F(PileupTest, FourStationsWithNoiseUseFiveSlotsAndDivideByFive) {
    AddCall("k1a.wav", Tone(3000, 800, 8000));
    SetOptions(4, 1, 1, 1, 1, 1, 1);
    dlg().StartPileup();
    EXPECT_TRUE(dlg().m_bRunning);
    EXPECT_TRUE(dlg().m_bStreaming);
    EXPECT_EQ(dlg().m_nThreads, 5);
    EXPECT_EQ(dlg().m_nMixDivisor, 5);
    EXPECT_FALSE(OptionsEnabled());
    EXPECT_EQ(dlg().ButtonIcon(IDC_START), IDI_START_ON);
    EXPECT_EQ(device.QueuedBlocks(), kWaveBlockCount);
    // The noise producer's first burst is 7000 samples.
    StationSlot& noise = dlg().m_slots[0];
    ASSERT_TRUE(PumpUntil([&] { return noise.nState.load() == SLOT_READY; }, 5000));
    EXPECT_EQ(noise.nSampleCount.load(), 7000);
    // Later bursts are 500 to 10000 samples: each turn of the slot from empty
    // to ready is a new burst.
    int bursts = 0;
    int last = noise.nState.load();
    ASSERT_TRUE(PlayUntil([&] {
        const int state = noise.nState.load();
        if (last == SLOT_EMPTY && state == SLOT_READY) {
            const int n = noise.nSampleCount.load();
            EXPECT_GE(n, 500);
            EXPECT_LE(n, 10000);
            ++bursts;
        }
        last = state;
        return bursts >= 3;
    }));
    dlg().StopPileup();
    EXPECT_FALSE(dlg().m_bRunning);
    EXPECT_TRUE(OptionsEnabled());
    EXPECT_EQ(dlg().ButtonIcon(IDC_START), IDI_START);
    EXPECT_TRUE(fx.boxes.Boxes().empty());
}

TEST_F(PileupTest, ListUsedUpWithoutLoopEndsStationsAndRunsOnSilent) {
    AddCall("aa1aa.wav", Tone(700, 600, 9000));
    AddCall("bb2bb.wav", Tone(900, 700, 9000));
    AddCall("cc3cc.wav", Tone(1100, 900, 9000));
    SetOptions(4, 1, 1, 1, 0, 0, 1);
    dlg().StartPileup();
    ASSERT_TRUE(PlayUntil([&] { return AllEnded(); }));
    std::vector<std::string> log = Log();
    ASSERT_EQ(log.size(), 3u);
    std::vector<std::string> calls;
    for (size_t i = 0; i < log.size(); ++i) {
        char number[16];
        std::snprintf(number, sizeof number, "%6d  ", static_cast<int>(i + 1));
        ASSERT_EQ(log[i].substr(0, 8), number);
        calls.push_back(log[i].substr(8));
    }
    std::sort(calls.begin(), calls.end());
    EXPECT_EQ(calls, (std::vector<std::string>{"AA1AA", "BB2BB", "CC3CC"}));
    // The output runs on, silent once the blocks mixed before are heard, and
    // the run is still on until Stop.
    PlayUntil([] { return false; }, kWaveBlockCount);
    device.ClearPlayed();
    PlayUntil([] { return false; }, 200);
    for (std::int16_t s : device.Played()) ASSERT_EQ(s, 0);
    EXPECT_EQ(device.QueuedBlocks(), kWaveBlockCount);
    EXPECT_TRUE(dlg().m_bRunning);
    EXPECT_EQ(dlg().ButtonIcon(IDC_START), IDI_START_ON);
    dlg().StopPileup();
    EXPECT_EQ(dlg().ButtonIcon(IDC_START), IDI_START);
}

TEST_F(PileupTest, NoiseGoesOnAfterTheListIsUsedUp) {
    AddCall("k1a.wav", Tone(500, 600, 9000));
    SetOptions(2, 1, 0, 0, 1, 0, 1);
    dlg().StartPileup();
    ASSERT_TRUE(PlayUntil([&] { return AllEnded(1); }));
    EXPECT_EQ(dlg().m_slots[0].nExitState.load(), 0);
    // Bursts keep coming: count the noise slot's turns from empty to ready.
    int bursts = 0;
    int last = dlg().m_slots[0].nState.load();
    EXPECT_TRUE(PlayUntil([&] {
        const int state = dlg().m_slots[0].nState.load();
        if (last == SLOT_EMPTY && state == SLOT_READY) ++bursts;
        last = state;
        return bursts >= 3;
    }));
    device.ClearPlayed();
    PlayUntil([] { return false; }, 400);
    size_t loud = std::count_if(device.Played().begin(), device.Played().end(),
                                [](std::int16_t s) { return std::abs(s) > 50; });
    EXPECT_GT(loud, 500u);
}

TEST_F(PileupTest, UnreadableFileIsSkippedAndNotLogged) {
    AddCall("good1.wav", Tone(600, 600, 9000));
    ASSERT_TRUE(WriteFileBytes(folder.File("bad1.wav"), WaveBytes{'R', 'I', 'F', 'F', 1, 0}));
    ASSERT_TRUE(WriteWaveFile(folder.File("stereo.wav"), Tone(600, 600, 9000), 11025, 2));
    SetOptions(1, 1, 1, 1, 0, 0, 1);
    dlg().StartPileup();
    ASSERT_TRUE(PlayUntil([&] { return AllEnded(); }));
    EXPECT_EQ(Log(), (std::vector<std::string>{"     1  GOOD1"}));
    EXPECT_TRUE(fx.boxes.Boxes().empty());
}

TEST_F(PileupTest, EachSlotHoldsExactlyTheCallLoggedForIt) {
    // Without SSB and QSB a call passes unchanged, so each slot must hold one
    // whole call file, never a mix of two.
    std::map<std::string, std::vector<std::int16_t>> calls = {{"ONE", Tone(5000, 500, 7000)},
                                                              {"TWO", Tone(6000, 1300, 11000)},
                                                              {"THREE", Tone(7000, 300, 3000)},
                                                              {"FOUR", Tone(4000, 2000, 9000)}};
    for (auto& [name, samples] : calls) AddCall(name + ".wav", samples);
    SetOptions(2, 0, 0, 0, 0, 0, 1);
    dlg().StartPileup();
    int checked = 0;
    std::set<std::string> seen;
    ASSERT_TRUE(PlayUntil([&] {
        for (int i = 0; i < 2; ++i) {
            StationSlot& slot = dlg().m_slots[i];
            if (slot.nState.load() != SLOT_READY) continue;
            const int n = slot.nSampleCount.load();
            bool matched = false;
            for (auto& [name, samples] : calls) {
                if (static_cast<int>(samples.size()) == n &&
                    std::equal(samples.begin(), samples.end(), slot.pSamples)) {
                    matched = true;
                    seen.insert(name);
                }
            }
            EXPECT_TRUE(matched) << "slot " << i << " holds no single call";
            ++checked;
        }
        return AllEnded();
    }));
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(Log().size(), 4u);
}

TEST_F(PileupTest, FailuresLeaveTheDialogIdle) {
    // An empty folder: one message, nothing else changes.
    dlg().m_comboLog.AddString("     1  OLD");
    dlg().StartPileup();
    EXPECT_EQ(fx.boxes.Texts(), (std::vector<std::string>{"No data file found"}));
    EXPECT_FALSE(dlg().m_bRunning);
    EXPECT_EQ(dlg().ButtonIcon(IDC_START), IDI_START);
    EXPECT_TRUE(OptionsEnabled());
    EXPECT_EQ(Log().size(), 1u);

    // No output device: its own text, then the open failure; every producer ends.
    AddCall("k1a.wav", Tone(600, 600, 9000));
    fx.boxes.Clear();
    device.FailOpen("No sound server");
    dlg().StartPileup();
    EXPECT_EQ(fx.boxes.Texts(),
              (std::vector<std::string>{"No sound server", "Wave form device open failure"}));
    EXPECT_FALSE(dlg().m_bRunning);
    EXPECT_FALSE(dlg().m_bStreaming);
    EXPECT_EQ(dlg().ButtonIcon(IDC_START), IDI_START);
    EXPECT_TRUE(OptionsEnabled());
    dlg().WaitForProducers();
    EXPECT_TRUE(AllEnded());

    // A block that cannot be queued: the device's text, then the buffering failure.
    device.FailOpen("");
    fx.boxes.Clear();
    char* saved = g_waveBlocks[7].lpData;
    g_waveBlocks[7].lpData = nullptr;
    dlg().StartPileup();
    g_waveBlocks[7].lpData = saved;
    ASSERT_EQ(fx.boxes.Texts().size(), 2u);
    EXPECT_EQ(fx.boxes.Texts()[1], "Wave form buffering failure");
    EXPECT_FALSE(device.IsOpen());
    EXPECT_FALSE(dlg().m_bRunning);

    // A later start tries again from scratch.
    fx.boxes.Clear();
    dlg().StartPileup();
    EXPECT_TRUE(dlg().m_bStreaming);
    EXPECT_TRUE(fx.boxes.Boxes().empty());
}

TEST_F(PileupTest, RestartBeginsCleanAndNoOldProducerWritesIntoIt) {
    for (int i = 0; i < 6; ++i)
        AddCall("c" + std::to_string(i) + ".wav", Tone(20000, 300 + 100 * i, 9000));
    SetOptions(4, 1, 1, 1, 1, 1, 1);
    dlg().StartPileup();
    PlayUntil([] { return false; }, 50);
    dlg().StopPileup();
    dlg().StartPileup();
    // The first run's producers were waited for; the second run starts empty.
    EXPECT_EQ(dlg().m_comboLog.GetCount(), 0);
    EXPECT_EQ(dlg().m_producers.size(), 5u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(dlg().m_playPos[i], 0);
    // Lines logged by the first run that were still on their way never land:
    // the log holds the second run's lines alone, numbered from 1. Play until
    // every station has logged, however slow the machine.
    EXPECT_TRUE(PlayUntil([this] { return dlg().m_comboLog.GetCount() >= 4; }));
    std::vector<std::string> log = Log();
    EXPECT_FALSE(log.empty());
    for (size_t i = 0; i < log.size(); ++i)
        EXPECT_EQ(std::stoi(log[i].substr(0, 6)), static_cast<int>(i + 1));
}

TEST_F(PileupTest, ThreadedStressOfStartAndStopAtRandomMoments) {
    for (int i = 0; i < 5; ++i)
        AddCall("s" + std::to_string(i) + ".wav", Tone(3000 + 500 * i, 400 + 50 * i, 9000));
    std::mt19937 random(12345);
    for (int cycle = 0; cycle < 300; ++cycle) {
        SetOptions(1 + static_cast<int>(random() % 10), random() % 2, 1, 1, random() % 2,
                   random() % 2, 1);
        dlg().StartPileup();
        ASSERT_TRUE(dlg().m_bStreaming);
        device.ClearPlayed();
        const int blocks = static_cast<int>(random() % 40);
        for (int b = 0; b < blocks; ++b) {
            device.Step(1);
            PumpEvents();
            if (random() % 8 == 0)
                std::this_thread::sleep_for(std::chrono::microseconds(random() % 500));
        }
        // Fewer blocks than the ring holds were played, so each run's output is
        // still its own primed silence: any sound is a block of an earlier run.
        const std::vector<std::int16_t>& played = device.Played();
        ASSERT_EQ(played.size(), static_cast<size_t>(blocks * kBlockSamples)) << "cycle " << cycle;
        ASSERT_TRUE(
            std::all_of(played.begin(), played.end(), [](std::int16_t v) { return v == 0; }))
            << "cycle " << cycle;
        dlg().StopPileup();
        if (random() % 3 == 0) PumpEvents();
    }
    dlg().WaitForProducers();
    EXPECT_TRUE(dlg().m_producers.empty());
    EXPECT_TRUE(fx.boxes.Boxes().empty());
}

TEST_F(PileupTest, BlocksHandedBackByAStoppedRunNeverReachTheNextOne) {
    AddCall("loud.wav", Tone(20000, 700, 9000));
    SetOptions(1, 1, 0, 0, 0, 1, 1);
    for (int cycle = 0; cycle < 3; ++cycle) {
        dlg().StartPileup();
        ASSERT_TRUE(dlg().m_bStreaming);
        PlayUntil([this] { return HeardSound(); });
        ASSERT_TRUE(HeardSound());
        // Stop and start again in one go: the stopped device's completions are
        // still waiting in the dialog's queue when the new run primes.
        dlg().StopPileup();
        device.ClearPlayed();
        dlg().StartPileup();
        ASSERT_TRUE(dlg().m_bStreaming);
        // Give the new producer time to make its slot ready.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        for (int b = 0; b < kWaveBlockCount; ++b) {
            PumpEvents();
            device.Step(1);
        }
        PumpEvents();
        // The new ring plays its primed silence first, every block once.
        const std::vector<std::int16_t>& played = device.Played();
        ASSERT_EQ(played.size(), static_cast<size_t>(kWaveBlockCount * kBlockSamples));
        EXPECT_TRUE(
            std::all_of(played.begin(), played.end(), [](std::int16_t v) { return v == 0; }))
            << "cycle " << cycle;
        EXPECT_EQ(device.QueuedBlocks(), kWaveBlockCount);
        dlg().StopPileup();
        PumpEvents();
    }
}

}  // namespace
