// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An auto-reset event. SetEvent makes it signalled; one wait consumes the
// signal; with nobody waiting the signal stays until a wait or ResetEvent takes
// it. Setting takes no lock (an atomic store and a futex wake), so the mixer may
// set events while producers are held.

#include <atomic>

#include "platform/WinTypes.h"

class CEvent {
public:
    CEvent() = default;
    CEvent(const CEvent&) = delete;
    CEvent& operator=(const CEvent&) = delete;

    BOOL SetEvent();
    BOOL ResetEvent();
    // Waits without time limit until signalled and consumes the signal.
    BOOL Lock(DWORD timeout = INFINITE);
    BOOL IsSignalled() const { return m_signalled.load(std::memory_order_acquire); }

private:
    std::atomic<int> m_signalled{0};
};
