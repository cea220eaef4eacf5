// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Worker threads. A thread object stays valid after its thread has ended, so a
// caller may keep suspending, resuming or waiting on it.
//
// POSIX offers no safe way to stop another thread at an arbitrary point, so
// suspension is cooperative: SuspendThread raises a counter and returns at once;
// the thread is held at its next wait or lock in this layer (CEvent, CMutex)
// until as many ResumeThread calls have lowered the counter to zero. Code that
// needs real exclusion must not rest on it.

#include <atomic>
#include <thread>

#include "platform/WinTypes.h"

using AFX_THREADPROC = UINT (*)(void* param);

constexpr int THREAD_PRIORITY_NORMAL = 0;

class CWinThread {
public:
    CWinThread(AFX_THREADPROC proc, void* param);
    ~CWinThread();  // waits for the thread to end
    CWinThread(const CWinThread&) = delete;
    CWinThread& operator=(const CWinThread&) = delete;

    // Returns the previous suspend count. Never blocks.
    DWORD SuspendThread();
    // Returns the previous suspend count; 0 means the thread was not suspended.
    DWORD ResumeThread();

    // Blocks until the thread procedure has returned.
    void WaitForEnd();
    bool HasEnded() const { return m_bEnded.load(std::memory_order_acquire); }
    DWORD SuspendCount() const { return static_cast<DWORD>(m_nSuspend.load()); }

    // Holds the calling thread while its own thread object is suspended; called
    // by the layer's waits and locks. A no-op on threads not started here.
    static void HoldIfSuspended();

private:
    void Hold();

    std::atomic<int> m_nSuspend{0};
    std::atomic<bool> m_bHeld{false};  // the thread is at Hold
    std::atomic<bool> m_bEnded{false};
    std::thread m_thread;
};

// Starts proc(param) on a new thread that runs at once. The caller owns the
// returned object (delete waits for the thread to end).
CWinThread* AfxBeginThread(AFX_THREADPROC proc, void* param, int priority = THREAD_PRIORITY_NORMAL,
                           UINT stackSize = 0, DWORD createFlags = 0, void* security = nullptr);
