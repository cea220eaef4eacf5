// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/CWinThread.h"

namespace {
thread_local CWinThread* t_current = nullptr;
}

CWinThread::CWinThread(AFX_THREADPROC proc, void* param) {
    m_thread = std::thread([this, proc, param] {
        t_current = this;
        proc(param);
        t_current = nullptr;
        m_bEnded.store(true, std::memory_order_release);
        // Wake anyone holding a count on an ended thread; it has no effect any more.
        m_nSuspend.notify_all();
    });
}

CWinThread::~CWinThread() { WaitForEnd(); }

DWORD CWinThread::SuspendThread() {
    if (HasEnded()) return 0;
    return static_cast<DWORD>(m_nSuspend.fetch_add(1));
}

DWORD CWinThread::ResumeThread() {
    int count = m_nSuspend.load();
    while (count > 0 && !m_nSuspend.compare_exchange_weak(count, count - 1)) {
    }
    // Only a thread held at a wait needs waking; the mixer resumes every
    // producer at every block, and most of them are not held.
    if (count == 1 && m_bHeld.load()) m_nSuspend.notify_all();
    return static_cast<DWORD>(count > 0 ? count : 0);
}

void CWinThread::WaitForEnd() {
    if (m_thread.joinable()) {
        if (m_thread.get_id() == std::this_thread::get_id()) {
            m_thread.detach();
        } else {
            m_thread.join();
        }
    }
}

void CWinThread::Hold() {
    // Raised before the count is looked at: a resume either sees it and wakes
    // this thread, or lowered the count before the look, and there is no wait.
    m_bHeld.store(true);
    for (int count = m_nSuspend.load(); count > 0; count = m_nSuspend.load()) {
        m_nSuspend.wait(count);
    }
    m_bHeld.store(false);
}

void CWinThread::HoldIfSuspended() {
    if (t_current) t_current->Hold();
}

CWinThread* AfxBeginThread(AFX_THREADPROC proc, void* param, int, UINT, DWORD, void*) {
    return new CWinThread(proc, param);
}
