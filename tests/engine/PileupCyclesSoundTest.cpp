// SPDX-License-Identifier: GPL-3.0-or-later
// Start and Stop over and over through the real sound server: the window's
// thread is never held long, no producer outlives the runs, and memory does
// not grow with the number of runs.

#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <fstream>
#include <random>

#include "support/EngineFixture.h"
#include "support/SoundCheck.h"
#include "support/TimingBounds.h"
#include "support/WaveFiles.h"

namespace {

// Freed memory is handed back first: each thread's malloc arena keeps what
// its producers freed, and that cache swings by a megabyte or two from one
// run to the next without growing.
long ResidentKb() {
    malloc_trim(0);
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

class PileupCyclesSound : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HavePrivatePulseServer())
            GTEST_SKIP() << "no private PulseAudio server (PULSE_SERVER unset)";
        for (int i = 0; i < 6; ++i) {
            std::vector<std::int16_t> call(6000 + 500 * i);
            for (size_t j = 0; j < call.size(); ++j)
                call[j] = static_cast<std::int16_t>(6000 * std::sin(0.3 * j * (i + 1)));
            ASSERT_TRUE(WriteWaveFile(folder.File("CALL" + std::to_string(i) + ".wav"), call));
        }
        dlg = std::make_unique<CTrainerDlg>();
        g_pMainDlg = dlg.get();
        dlg->m_callFolderOverride = folder.Path();
        dlg->Create();
        dlg->m_nStations = 10;
        dlg->m_bNoise = 1;
        dlg->UpdateData(FALSE);
    }
    void TearDown() override {
        if (dlg) {
            if (dlg->m_bRunning) dlg->StopPileup();
            PumpEvents();
            dlg->WaitForProducers();
            dlg.reset();
        }
        g_pMainDlg = nullptr;
    }
    // One Start and Stop with `runMs` of running between; returns the longer
    // of the two calls in ms.
    qint64 Cycle(int runMs) {
        QElapsedTimer call;
        call.start();
        dlg->StartPileup();
        qint64 longest = call.elapsed();
        EXPECT_TRUE(dlg->m_bStreaming) << (boxes.Texts().empty() ? "" : boxes.Texts()[0]);
        PumpUntil([] { return false; }, runMs);
        call.restart();
        dlg->StopPileup();
        longest = std::max(longest, call.elapsed());
        PumpEvents();
        return longest;
    }
    bool ProducersEnded() const {
        for (const auto& producer : dlg->m_producers)
            if (!producer->HasEnded()) return false;
        return true;
    }

    CTempFolder folder;
    CMessageBoxRecorder boxes;
    std::unique_ptr<CTrainerDlg> dlg;
};

// Clicks on Start and Stop, 60 times in the gate and 300 in the soak run, Stop
// 0.1 to 0.3 s after Start: every click is handled within a second (the soak
// run: 200 ms), and a timer ticking every 10 ms on the window's thread never
// waits that long either.
TEST_F(PileupCyclesSound, ThreeHundredClickedCyclesKeepTheWindowResponsive) {
    const QPoint start = dlg->GetDlgItem(IDC_START)->geometry().center();
    const QPoint stop = dlg->GetDlgItem(IDC_STOP)->geometry().center();
    QElapsedTimer sinceTick;
    sinceTick.start();
    qint64 longestTickGap = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout,
                     [&] { longestTickGap = std::max(longestTickGap, sinceTick.restart()); });
    tick.start(10);

    std::mt19937 random(11);
    qint64 longestClick = 0;
    int started = 0;
    const int cycles = RoundCount(60, 300);
    for (int i = 0; i < cycles; ++i) {
        QElapsedTimer click;
        click.start();
        QTest::mouseClick(dlg.get(), Qt::LeftButton, {}, start);
        longestClick = std::max(longestClick, click.elapsed());
        started += dlg->m_bStreaming;
        PumpUntil([] { return false; }, 100 + random() % 200);
        click.restart();
        QTest::mouseClick(dlg.get(), Qt::LeftButton, {}, stop);
        longestClick = std::max(longestClick, click.elapsed());
        EXPECT_FALSE(dlg->m_bRunning);
        PumpUntil([] { return false; }, 20);
    }
    tick.stop();
    RecordProperty("longest_click_ms", static_cast<int>(longestClick));
    RecordProperty("longest_tick_gap_ms", static_cast<int>(longestTickGap));
    std::printf("%d cycles: longest click %lld ms, longest tick gap %lld ms\n", cycles,
                static_cast<long long>(longestClick), static_cast<long long>(longestTickGap));
    EXPECT_EQ(started, cycles) << (boxes.Texts().empty() ? "" : boxes.Texts()[0]);
    const qint64 limit = TimingBound(1000, 200);
    EXPECT_LT(longestClick, limit) << "a click held the window " << longestClick << " ms";
    EXPECT_LT(longestTickGap, limit) << "the window did not answer for " << longestTickGap << " ms";
    EXPECT_TRUE(PumpUntil([&] { return ProducersEnded(); }, 3000)) << "a producer is still running";
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(PileupCyclesSound, FiveHundredRunsEndWithinTwoMegabytesOfWhereTheyBegan) {
#if defined(__SANITIZE_ADDRESS__)
    // Freed memory waits in AddressSanitizer's quarantine, so the resident
    // size grows whatever the program does; LeakSanitizer watches this build.
    GTEST_SKIP() << "resident size means nothing under AddressSanitizer";
#elif defined(__SANITIZE_THREAD__)
    // ThreadSanitizer's allocator ignores malloc_trim and keeps its own
    // shadow and history, so its resident size swings past any honest limit;
    // the plain build runs this test.
    GTEST_SKIP() << "resident size means nothing under ThreadSanitizer";
#endif
    for (int i = 0; i < 30; ++i) Cycle(20);
    dlg->WaitForProducers();
    const long before = ResidentKb();
    for (int i = 0; i < 500; ++i) {
        Cycle(20);
        if (i % 50 == 0) dlg->WaitForProducers();
    }
    dlg->WaitForProducers();
    const long growth = ResidentKb() - before;
    RecordProperty("growth_kb", static_cast<int>(growth));
    std::printf("500 runs: memory grew %ld KB\n", growth);
    EXPECT_LT(growth, 2048) << "memory grew " << growth << " KB over 500 runs";
}

}  // namespace
