// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// For the contest window's tests: the session's setting from the
// environment (the user's data folder, the seed) kept for the test's time,
// and the session played on the manual clock.

#include <QTest>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "contest/CContestOutput.h"
#include "platform/CManualWaveOut.h"

// XDG_DATA_HOME and VOXHIVE_CONTEST_SEED set while it lives, then as before.
class CContestWindowEnvironment {
public:
    CContestWindowEnvironment(const std::string& dataFolder, const char* seed) {
        const char* old = std::getenv("XDG_DATA_HOME");
        m_oldData = old ? old : "";
        setenv("XDG_DATA_HOME", dataFolder.c_str(), 1);
        setenv("VOXHIVE_CONTEST_SEED", seed, 1);
    }
    ~CContestWindowEnvironment() {
        unsetenv("VOXHIVE_CONTEST_SEED");
        if (m_oldData.empty())
            unsetenv("XDG_DATA_HOME");
        else
            setenv("XDG_DATA_HOME", m_oldData.c_str(), 1);
    }
    CContestWindowEnvironment(const CContestWindowEnvironment&) = delete;
    CContestWindowEnvironment& operator=(const CContestWindowEnvironment&) = delete;

private:
    std::string m_oldData;
};

// Plays seconds of the session, block by block, letting the window poll.
inline void PlayContestWindow(CManualWaveOut& clock, double seconds) {
    const int blocks = static_cast<int>(seconds * 11025 / 64);
    for (int i = 0; i < blocks && clock.IsOpen(); ++i) {
        clock.Step();
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (clock.IsOpen() && clock.QueuedBlocks() < CContestOutput::kDefaultBlocks &&
               std::chrono::steady_clock::now() < until)
            std::this_thread::yield();
        if (i % 200 == 0) QTest::qWait(1);
    }
    QTest::qWait(60);
}
