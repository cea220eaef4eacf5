// SPDX-License-Identifier: GPL-3.0-or-later
// The perfect operator in both, over half an hour at activity 5: QSOs on his
// run frequency and on the runners', every one verified and logged where it
// was made.

#include <gtest/gtest.h>

#include <set>

#include "contest/CBothOperator.h"
#include "contest/CContestEngine.h"
#include "contest/CStationWorld.h"
#include "contest/ContestRun.h"
#include "library/WaveReader.h"
#include "support/BothSettings.h"

TEST(CBothOperator, RunsAndPouncesAndLogsEachQsoOnItsFrequency) {
    if (!CStationWorld::Installed("")) GTEST_SKIP() << "hamradio-files is not installed";
    constexpr std::int64_t kRunHz = 14250000;
    CTempFolder calls, messages;
    const ContestSettings settings = BothSettings(calls, messages, 5, 5, 30);
    CContestEngine engine(ReadCallSamples);
    std::string error;
    ASSERT_TRUE(engine.Start(settings, error)) << error;
    RunContest(engine, {}, true, [](const std::int16_t*, std::size_t) { return true; }, {});
    ContestSummary summary;
    const std::vector<LoggedQso> log = engine.CheckedLog(summary);
    const std::vector<Transmission> timeline = engine.Snapshot(0, SIZE_MAX).timeline;

    // A dupe among his callers is the run's own (he works those who call).
    EXPECT_EQ(summary.verified + summary.dupes, summary.qsos);
    int run = 0, pounced = 0;
    std::set<std::string> runners;
    std::int64_t firstPounced = -1;
    for (const LoggedQso& q : log) {
        SCOPED_TRACE(q.call);
        // What the partner sent last before the entry was sent on the QSO's
        // frequency: his exchange, to the operator.
        const Transmission* his = nullptr;
        for (const Transmission& t : timeline)
            if (t.who == q.call && t.end <= q.atSample) his = &t;
        ASSERT_NE(his, nullptr);
        EXPECT_EQ(q.freqHz, his->freq);
        if (q.freqHz == kRunHz) {
            ++run;
        } else {
            ++pounced;
            EXPECT_EQ(his->text.rfind("N0XX ", 0), 0u) << his->text;
            EXPECT_TRUE(runners.insert(q.call).second);
            if (firstPounced < 0) firstPounced = q.atSample;
        }
    }
    EXPECT_GE(run, 20);
    EXPECT_GE(pounced, 5);
    // He went back after pouncing: CQs on his run frequency once more.
    ASSERT_GE(firstPounced, 0);
    bool back = false;
    for (const Transmission& t : timeline)
        back = back || (t.who == "operator" && t.text.rfind("CQ", 0) == 0 && t.freq == kRunHz &&
                        t.start > firstPounced);
    EXPECT_TRUE(back);
}
