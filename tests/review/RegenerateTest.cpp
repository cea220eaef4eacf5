// SPDX-License-Identifier: GPL-3.0-or-later
// Sounds of whole live runs (on the manual output device) made again from
// their records, against what the producers put into the slots.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "dsp/Random.h"
#include "library/WaveReader.h"
#include "platform/CManualWaveOut.h"
#include "review/CRunReview.h"
#include "review/CSoundRegenerator.h"
#include "support/EngineFixture.h"
#include "support/WaveFiles.h"

namespace {

// Copies a slot's samples when its sound begins: live, a producer publishes a
// sound once it is made, and the slot holds it until it is played out.
class CSlotTap : public RunObserver {
public:
    explicit CSlotTap(CTrainerDlg& dlg) : m_dlg(dlg) {}
    void OnCallBegun(const PlayedCall& call) override { Take(call); }
    void OnBurstBegun(const PlayedCall& burst) override { Take(burst); }

    // In the order the sounds began, bursts included, so that index i here matches sound i of the
    // run's record.
    std::vector<std::vector<std::int16_t>> taken;
    // Calls alone, without bursts; the test runs until this reaches 30.
    int calls = 0;

private:
    void Take(const PlayedCall& c) {
        // The samples are copied at once because the slot is filled again with later sounds.
        const StationSlot& slot = m_dlg.m_slots[c.nSlot];
        const int n = slot.nSampleCount.load();
        taken.emplace_back(slot.pSamples, slot.pSamples + n);
        if (!c.sound.bNoise) ++calls;
    }
    CTrainerDlg& m_dlg;
};

struct RunCase {
    std::uint32_t seed;
    int stations, ssb, noise;
};

class RegenerateTest : public ::testing::TestWithParam<RunCase> {
protected:
    void SetUp() override {
        std::snprintf(dlg().m_szCallPattern, sizeof dlg().m_szCallPattern, "%s/*.wav",
                      folder.Path().c_str());
        // Two calls shorter than both histories together, so a call's
        // histories reach back over more than one earlier call.
        const int lengths[] = {4100, 130, 2700, 90, 6400};
        for (int i = 0; i < 5; ++i) {
            std::vector<std::int16_t> call(lengths[i]);
            // Each file has its own main frequency, from 0.07 to 0.27 radians a sample, so a
            // mix-up of files shows in the samples. The peak of 9000 + 2500 = 11500 stays within
            // 16 bits.
            for (size_t k = 0; k < call.size(); ++k)
                call[k] = static_cast<std::int16_t>(9000 * std::sin(k * (0.07 + 0.05 * i)) +
                                                    2500 * std::sin(k * 1.1));
            ASSERT_TRUE(WriteWaveFile(folder.File("w" + std::to_string(i) + "x.wav"), call));
        }
    }
    // Producers are stopped and waited for before the observers are detached. The detaching is
    // needed because review is declared after fx and so is destroyed before the dialog that would
    // still refer to it.
    void TearDown() override {
        if (dlg().m_bRunning) dlg().StopPileup();
        PumpEvents();
        dlg().WaitForProducers();
        dlg().m_runWatch.SetObserver(nullptr);
        dlg().m_runWatch.RemoveObserver(&review);
    }
    CTrainerDlg& dlg() { return *fx.dlg; }

    CTempFolder folder;
    // Declared before fx, so the device exists before the engine is built and outlives it.
    CManualWaveOut device;
    CEngineFixture fx;
    CRunReview review;
};

TEST_P(RegenerateTest, EverySoundComesOutAsItsSlotHeldIt) {
    const RunCase c = GetParam();
    CSlotTap tap(dlg());
    // Both observers are in place before the start; one that joined late would miss the first
    // sounds and the indexes would no longer match.
    dlg().m_runWatch.SetObserver(&tap);
    dlg().m_runWatch.AddObserver(&review);
    dlg().m_nStations = c.stations;
    dlg().m_bSsb = c.ssb;
    dlg().m_bQsb = 1;
    dlg().m_bDrift = 1;
    dlg().m_bNoise = c.noise;
    dlg().m_bLoop = 1;
    dlg().m_bLog = 1;
    dlg().UpdateData(FALSE);
    // Seeded just before the start, so that each case begins from a fixed random state.
    SeedRandom(c.seed);
    dlg().StartPileup();
    ASSERT_TRUE(dlg().m_bStreaming);
    // Ends at 30 calls, or after 40000 steps so that a stalled run fails instead of hanging.
    for (int i = 0; i < 40000 && tap.calls < 30; ++i) {
        PumpEvents();
        device.Step(1);
        // The device is stepped by hand, far faster than real time; the short sleeps let the
        // producer threads keep up.
        if (i % 16 == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    dlg().StopPileup();
    PumpEvents();
    ASSERT_GE(tap.calls, 30);

    const CRunRecord& run = review.Record();
    // Fatal, since the loop below pairs the two lists by index.
    ASSERT_EQ(run.Sounds().size(), tap.taken.size());
    CSoundRegenerator regenerator(ReadCallSamples);
    int bursts = 0;
    std::vector<std::int16_t> again;
    for (size_t i = 0; i < run.Sounds().size(); ++i) {
        const ReviewedSound& s = run.Sounds()[i];
        std::string error;
        ASSERT_TRUE(regenerator.Regenerate(run, i, again, error)) << s.strName << ": " << error;
        // Exact equality, with no tolerance: one differing sample fails.
        ASSERT_EQ(again, tap.taken[i]) << "sound " << i << " (" << s.strName << ", number "
                                       << s.nNumber << ", slot " << s.sound.nSlot << ")";
        bursts += s.sound.bNoise;
    }
    // Makes sure that the runs with noise really compared some bursts and not calls alone.
    if (c.noise) {
        EXPECT_GE(bursts, 2);
    }
}

// The fields are seed, stations, ssb and noise. The five cases cover all four combinations of the
// two switches and every station count from 1 to 5.
INSTANTIATE_TEST_SUITE_P(Runs, RegenerateTest,
                         ::testing::Values(RunCase{1, 3, 1, 1}, RunCase{20261222, 4, 1, 0},
                                           RunCase{77, 2, 0, 1}, RunCase{4242, 5, 0, 0},
                                           RunCase{9, 1, 1, 0}));

}  // namespace
