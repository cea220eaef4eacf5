// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A mutex held across calls by one thread at a time (the loader lock).

#include <mutex>

#include "platform/WinTypes.h"

class CMutex {
public:
    CMutex() = default;
    CMutex(const CMutex&) = delete;
    CMutex& operator=(const CMutex&) = delete;

    BOOL Lock(DWORD timeout = INFINITE);
    BOOL Unlock();

private:
    std::timed_mutex m_mutex;
};
