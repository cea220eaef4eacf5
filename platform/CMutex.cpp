// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/CMutex.h"

#include <chrono>

#include "platform/CWinThread.h"

// Takes a timed mutex, waiting without limit for INFINITE; time spent in HoldIfSuspended comes
// before the wait and is not counted in timeout.
BOOL CMutex::Lock(DWORD timeout) {
    CWinThread::HoldIfSuspended();
    if (timeout == INFINITE) {
        m_mutex.lock();
        return TRUE;
    }
    return m_mutex.try_lock_for(std::chrono::milliseconds(timeout)) ? TRUE : FALSE;
}

BOOL CMutex::Unlock() {
    m_mutex.unlock();
    return TRUE;
}
