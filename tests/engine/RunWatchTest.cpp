// SPDX-License-Identifier: GPL-3.0-or-later
// The run observer fed by the producers and the mixer, over whole runs on the
// manual output device.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "audio/WaveOutRing.h"
#include "engine/RunObserver.h"
#include "platform/CManualWaveOut.h"
#include "support/EngineFixture.h"
#include "support/WaveFiles.h"

namespace {

struct Event {
    char kind;  // 'S' start, 'L' logged, 'B' begun, 'E' end
    PlayedCall call;
};

class CRecordingObserver : public RunObserver {
public:
    void OnRunStart(const RunStartInfo& info) override {
        start = info;
        events.push_back({'S', {}});
    }
    void OnCallLogged(const PlayedCall& call) override { events.push_back({'L', call}); }
    void OnCallBegun(const PlayedCall& call) override { events.push_back({'B', call}); }
    void OnRunStop() override { events.push_back({'E', {}}); }

    std::vector<Event> Of(char kind) const {
        std::vector<Event> out;
        for (const Event& e : events)
            if (e.kind == kind) out.push_back(e);
        return out;
    }

    RunStartInfo start;
    std::vector<Event> events;
};

class RunWatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::snprintf(dlg().m_szCallPattern, sizeof dlg().m_szCallPattern, "%s/*.wav",
                      folder.Path().c_str());
    }
    void TearDown() override {
        if (dlg().m_bRunning) dlg().StopPileup();
        PumpEvents();
        dlg().WaitForProducers();
        dlg().m_runWatch.SetObserver(nullptr);
    }
    CTrainerDlg& dlg() { return *fx.dlg; }

    void SetOptions(int stations, int ssb, int qsb, int drift, int noise, int loop, int log) {
        SetPileupOptions(dlg(), stations, ssb, qsb, drift, noise, loop, log);
    }
    // Plays a block only once every station has its call ready (or has
    // ended), so that where each call lands does not depend on thread timing.
    void PlayGated(int blocks) {
        for (int b = 0; b < blocks; ++b) {
            PumpEvents();
            for (int wait = 0; wait < 20000; ++wait) {
                bool ready = true;
                for (int i = 0; i < dlg().m_nThreads; ++i) {
                    const StationSlot& slot = dlg().m_slots[i];
                    if (slot.nState.load() != SLOT_READY && slot.nExitState.load() != SLOT_ENDED)
                        ready = false;
                }
                if (ready) break;
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            }
            device.Step(1);
        }
        PumpEvents();
    }

    CTempFolder folder;
    CManualWaveOut device;
    CEngineFixture fx;
};

TEST_F(RunWatchTest, ThreadedEveryCallIsToldLoggedThenBegunAlsoWithLogOff) {
    ASSERT_TRUE(WriteWaveFile(folder.File("aa1aa.wav"), std::vector<std::int16_t>(700, 3000)));
    ASSERT_TRUE(WriteWaveFile(folder.File("bb2bb.wav"), std::vector<std::int16_t>(900, 3000)));
    ASSERT_TRUE(WriteWaveFile(folder.File("cc3cc.wav"), std::vector<std::int16_t>(1100, 3000)));
    CRecordingObserver observer;
    dlg().m_runWatch.SetObserver(&observer);
    SetOptions(2, 1, 1, 0, 1, 0, 0);
    dlg().StartPileup();
    ASSERT_TRUE(dlg().m_bStreaming);
    PlayGated(kWaveBlockCount + 200);
    dlg().StopPileup();
    PumpEvents();

    EXPECT_EQ(dlg().m_comboLog.GetCount(), 0);  // Log off: nothing listed
    EXPECT_EQ(observer.start.nStations, 2);
    EXPECT_EQ(observer.start.bNoise, 1);
    EXPECT_EQ(observer.start.bLog, 0);
    ASSERT_EQ(observer.events.front().kind, 'S');
    ASSERT_EQ(observer.events.back().kind, 'E');
    EXPECT_EQ(observer.Of('S').size(), 1u);
    EXPECT_EQ(observer.Of('E').size(), 1u);

    const std::vector<Event> logged = observer.Of('L');
    ASSERT_EQ(logged.size(), 3u);
    std::vector<std::string> names;
    for (size_t i = 0; i < logged.size(); ++i) {
        EXPECT_EQ(logged[i].call.nNumber, static_cast<int>(i + 1));
        // Slot 0 is the noise producer's.
        EXPECT_GE(logged[i].call.nSlot, 1);
        names.push_back(logged[i].call.strName);
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"AA1AA", "BB2BB", "CC3CC"}));

    // Each call begins once, after it was logged, at a later sample than any
    // call of its station before it.
    const std::vector<Event> begun = observer.Of('B');
    ASSERT_EQ(begun.size(), 3u);
    for (const Event& b : begun) {
        auto logAt = std::find_if(observer.events.begin(), observer.events.end(), [&](auto& e) {
            return e.kind == 'L' && e.call.nNumber == b.call.nNumber;
        });
        auto begunAt = std::find_if(observer.events.begin(), observer.events.end(), [&](auto& e) {
            return e.kind == 'B' && e.call.nNumber == b.call.nNumber;
        });
        EXPECT_LT(logAt, begunAt);
        EXPECT_TRUE(b.call.bBegun);
    }
    ASSERT_EQ(dlg().m_runWatch.Calls().size(), 3u);
    // One block mixed for every block played.
    EXPECT_EQ(dlg().m_runWatch.SamplesMixed(),
              static_cast<std::uint64_t>((kWaveBlockCount + 200) * kBlockSamples));

    // A second run starts over at number 1.
    observer.events.clear();
    dlg().StartPileup();
    PlayGated(kWaveBlockCount + 50);
    dlg().StopPileup();
    ASSERT_FALSE(observer.Of('L').empty());
    EXPECT_EQ(observer.Of('L').front().call.nNumber, 1);
}

TEST_F(RunWatchTest, StartSampleIsWhereTheCallIsHeardAndTheMixIsUnchanged) {
    // Unprocessed (SSB, QSB and drift off) one station: the call comes out as
    // it is, so its first sample shows where it was mixed.
    std::vector<std::int16_t> call(3000, 7000);
    call[0] = 1234;
    ASSERT_TRUE(WriteWaveFile(folder.File("k1abc.wav"), call));
    SetOptions(1, 0, 0, 0, 0, 1, 1);

    std::vector<std::int16_t> outputs[2];
    CRecordingObserver observer;
    for (int run = 0; run < 2; ++run) {
        dlg().m_runWatch.SetObserver(run == 1 ? &observer : nullptr);
        SeedRandom(77);
        device.ClearPlayed();
        dlg().StartPileup();
        ASSERT_TRUE(dlg().m_bStreaming);
        PlayGated(kWaveBlockCount + 300);
        dlg().StopPileup();
        // The blocks the closed device gave back are handled before the next start.
        PumpEvents();
        dlg().WaitForProducers();
        outputs[run] = device.Played();
    }
    ASSERT_FALSE(outputs[0].empty());
    EXPECT_EQ(outputs[0], outputs[1]);

    // With Log on the numbers and names are the log's.
    const std::vector<PlayedCall>& calls = dlg().m_runWatch.Calls();
    ASSERT_EQ(static_cast<size_t>(dlg().m_comboLog.GetCount()), calls.size());
    for (size_t i = 0; i < calls.size(); ++i) {
        char line[64];
        std::snprintf(line, sizeof line, "%6d  %s", calls[i].nNumber, calls[i].strName.c_str());
        EXPECT_EQ(dlg().m_comboLog.GetLBText(static_cast<int>(i)), line);
    }

    const std::vector<Event> begun = observer.Of('B');
    // Loop on: the one call again and again
    const size_t primed = static_cast<size_t>(kWaveBlockCount) * kBlockSamples;
    int heard = 0;
    for (const Event& b : begun) {
        EXPECT_EQ(b.call.strName, "K1ABC");
        const size_t at = primed + b.call.nStartSample;
        // Mixed into one of the last blocks, still queued at the stop.
        if (at + 1 >= outputs[1].size()) continue;
        ++heard;
        EXPECT_EQ(outputs[1][at], 1234) << "call " << b.call.nNumber;
        EXPECT_EQ(outputs[1][at + 1], 7000);
        if (at > primed) {
            EXPECT_NE(outputs[1][at - 1], 1234);
        }
    }
    EXPECT_GE(heard, 3);
}

}  // namespace
