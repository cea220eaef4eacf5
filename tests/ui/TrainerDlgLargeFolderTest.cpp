// SPDX-License-Identifier: GPL-3.0-or-later
// A call folder of 20,000 files: the window must still come up at once.

#include <gtest/gtest.h>
#include <time.h>

#include <QTest>
#include <algorithm>
#include <string>

#include "support/EngineFixture.h"
#include "support/WaveFiles.h"

namespace {

// Processor time of this thread: the window's work, not the machine's load.
double ThreadSeconds() {
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9;
}

TEST(TrainerDlgLargeFolder, TwentyThousandCallsShowTheWindowWithinASecond) {
    constexpr int kCalls = 20000;
    CTempFolder folder;
    const WaveBytes call = MakeWaveBytes({100, -100, 100, -100});
    for (int k = 0; k < kCalls; ++k) {
        ASSERT_TRUE(WriteFileBytes(folder.File("K" + std::to_string(k) + "AB.WAV"), call));
    }
    CMessageBoxRecorder boxes;
    CTrainerDlg dlg;
    dlg.m_callFolderOverride = folder.Path();

    const double start = ThreadSeconds();
    dlg.Create();
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    PumpEvents();
    const double seconds = ThreadSeconds() - start;

    // Both lists were filled: the shuffled call list for the noise level and
    // the sorted call-name list.
    EXPECT_EQ(dlg.m_listCalls.size(), static_cast<size_t>(kCalls));
    ASSERT_EQ(dlg.m_comboCallName.GetCount(), kCalls);
    EXPECT_EQ(dlg.m_comboCallName.GetLBText(0), "K0AB.WAV");
    EXPECT_EQ(dlg.m_comboCallName.GetLBText(1), "K10000AB.WAV");
    EXPECT_EQ(dlg.m_comboCallName.GetLBText(kCalls - 1), "K9AB.WAV");
    EXPECT_LT(seconds, 1.0);
    RecordProperty("window_cpu_seconds", std::to_string(seconds));
}

}  // namespace
