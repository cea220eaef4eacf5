// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/CSingleLock.h"

BOOL CSingleLock::Lock(DWORD timeout) {
    if (m_bLocked) return TRUE;
    BOOL ok = m_pMutex ? m_pMutex->Lock(timeout) : m_pEvent->Lock(timeout);
    // An event does not stay owned: an auto-reset wait simply consumed the signal.
    m_bLocked = (ok && m_pMutex) ? TRUE : FALSE;
    return ok;
}

BOOL CSingleLock::Unlock() {
    if (m_bLocked && m_pMutex) m_pMutex->Unlock();
    m_bLocked = FALSE;
    return TRUE;
}
