// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "platform/CEvent.h"
#include "platform/CSingleLock.h"
#include "platform/CWinThread.h"

namespace {

// Checks an auto-reset event, and the nested suspension of a thread that waits on one. The test
// and WaitLoop share a Worker: the test signals go, the loop wakes, counts a pass and looks at
// stop before it waits again. To end the loop, stop has to be set before the last signal, or the
// thread could go back to a wait that nobody ends.
struct Worker {
    CEvent go;
    std::atomic<int> passes{0};
    std::atomic<bool> stop{false};
};

UINT WaitLoop(void* param) {
    auto* w = static_cast<Worker*>(param);
    CSingleLock lock(&w->go);
    while (!w->stop.load()) {
        lock.Lock();
        ++w->passes;
    }
    return 0;
}

// Polls with a pause of 1 ms, at most 2000 times, so a condition that is not met costs about two
// seconds or a little more. The last call decides the result.
bool WaitFor(const std::function<bool()>& done) {
    for (int i = 0; i < 2000; ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

TEST(CEvent, AutoResetSignalIsKeptUntilOneWaitConsumesIt) {
    CEvent event;
    EXPECT_FALSE(event.IsSignalled());
    event.SetEvent();
    event.SetEvent();  // not counted
    EXPECT_TRUE(event.IsSignalled());
    EXPECT_TRUE(event.Lock());
    EXPECT_FALSE(event.IsSignalled());
    EXPECT_FALSE(event.Lock(20));
    event.SetEvent();
    event.ResetEvent();
    EXPECT_FALSE(event.Lock(20));
}

TEST(CWinThreadThreaded, SuspensionNestsAndHoldsTheThreadAtItsNextWait) {
    Worker w;
    std::unique_ptr<CWinThread> thread(AfxBeginThread(&WaitLoop, &w));
    w.go.SetEvent();
    ASSERT_TRUE(WaitFor([&] { return w.passes.load() == 1; }));

    EXPECT_EQ(thread->SuspendThread(), 0u);
    EXPECT_EQ(thread->SuspendThread(), 1u);
    w.go.SetEvent();
    // Gives a thread that was wrongly let go 30 ms to count a second pass.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    // Woken, but held at the wait until every suspension is lifted.
    EXPECT_EQ(w.passes.load(), 1);
    EXPECT_EQ(thread->ResumeThread(), 2u);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(w.passes.load(), 1);
    EXPECT_EQ(thread->ResumeThread(), 1u);
    // The signal set during the suspension was kept, so this pass comes without another SetEvent.
    ASSERT_TRUE(WaitFor([&] { return w.passes.load() == 2; }));
    // A resume of a thread that is not suspended has no effect.
    EXPECT_EQ(thread->ResumeThread(), 0u);

    w.stop = true;
    w.go.SetEvent();
    thread->WaitForEnd();
    EXPECT_TRUE(thread->HasEnded());
    // An ended thread's object stays usable; suspending it does nothing.
    EXPECT_EQ(thread->SuspendThread(), 0u);
    EXPECT_EQ(thread->SuspendCount(), 0u);
    EXPECT_EQ(thread->ResumeThread(), 0u);
}

}  // namespace
