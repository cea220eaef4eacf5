// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Takes one event or mutex and gives it back, if held, when destroyed.

#include "platform/CEvent.h"
#include "platform/CMutex.h"

class CSingleLock {
public:
    explicit CSingleLock(CMutex* mutex) : m_pMutex(mutex) {}
    explicit CSingleLock(CEvent* event) : m_pEvent(event) {}
    ~CSingleLock() { Unlock(); }
    CSingleLock(const CSingleLock&) = delete;
    CSingleLock& operator=(const CSingleLock&) = delete;

    BOOL Lock(DWORD timeout = INFINITE);
    // For a mutex gives it back; an event's consumed signal is not given back.
    BOOL Unlock();
    BOOL IsLocked() const { return m_bLocked; }

private:
    CMutex* m_pMutex = nullptr;
    CEvent* m_pEvent = nullptr;
    BOOL m_bLocked = FALSE;
};
