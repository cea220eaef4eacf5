// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/CEvent.h"

#include <chrono>
#include <thread>

#include "platform/CWinThread.h"

// An event whose one wait both sees and consumes the signal: Lock takes it with an atomic
// exchange, so of several waiters one gets it.
BOOL CEvent::SetEvent() {
    m_signalled.store(1, std::memory_order_release);
    m_signalled.notify_one();
    return TRUE;
}

BOOL CEvent::ResetEvent() {
    m_signalled.store(0, std::memory_order_release);
    return TRUE;
}

BOOL CEvent::Lock(DWORD timeout) {
    CWinThread::HoldIfSuspended();
    if (timeout == INFINITE) {
        while (m_signalled.exchange(0, std::memory_order_acq_rel) == 0) {
            m_signalled.wait(0, std::memory_order_acquire);
        }
    } else {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout);
        // Timed waits poll, as std::atomic has no wait with a limit; a timeout of 0 tries once and
        // returns FALSE.
        while (m_signalled.exchange(0, std::memory_order_acq_rel) == 0) {
            if (std::chrono::steady_clock::now() >= deadline) return FALSE;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    CWinThread::HoldIfSuspended();
    return TRUE;
}
