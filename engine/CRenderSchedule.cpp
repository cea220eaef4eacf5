#include "engine/CRenderSchedule.h"

#include <algorithm>
#include <climits>

namespace {
// A producer's pieces grow with its lead over the clock, from this many
// samples up: a wait for a piece costs the clock a sleep and a wake-up, so a
// piece should be worth it (256 kept a one-station render as fast as without
// pieces; 64 made it a fifth slower) ...
constexpr int kSmallestPiece = 256;
// ... and up to this: the clock, when it needs samples the producer is
// making, waits at most for one such piece.
constexpr int kLargestPiece = 1024;
}  // namespace

CRenderSchedule::CRenderSchedule(int producers) {
    for (int slot = 0; slot < producers && slot < kSlotCount; ++slot) m_turns.push_back(slot);
}

void CRenderSchedule::HandedBack(int slot) {
    std::lock_guard lock(m_mutex);
    if (m_bReleased || m_ended[slot]) return;
    m_turns.push_back(slot);
}

void CRenderSchedule::Lend(int slot, CProducerWork& work) {
    std::lock_guard lock(m_mutex);
    m_work[slot] = &work;
    m_lent.notify_all();
}

void CRenderSchedule::Wake(int slot) {
    m_news[slot].fetch_add(1, std::memory_order_release);
    m_news[slot].notify_all();
}

void CRenderSchedule::Serve(int slot, CProducerWork& work) {
    Lend(slot, work);
    unsigned seen = 0;
    for (;;) {
        unsigned news = m_news[slot].load(std::memory_order_acquire);
        while (news == seen) {
            m_news[slot].wait(seen, std::memory_order_acquire);
            news = m_news[slot].load(std::memory_order_acquire);
        }
        seen = news;
        // The rest of the call, piece by piece, unless the clock got there first.
        for (;;) {
            {
                std::lock_guard workLock(m_workLock[slot]);
                if (m_stop[slot].load(std::memory_order_relaxed)) return;
                const int done = work.Done();
                if (done >= work.Count()) break;
                const int lead = done - m_asked[slot].load(std::memory_order_relaxed);
                work.ProcessTo(done + std::clamp(lead, kSmallestPiece, kLargestPiece));
                m_filled[slot].store(work.Done(), std::memory_order_release);
            }
            // The clock may be waiting for this very piece.
            m_filled[slot].notify_all();
        }
    }
}

void CRenderSchedule::Ended(int slot) {
    {
        std::lock_guard lock(m_mutex);
        m_ended[slot] = true;
        m_work[slot] = nullptr;
        // Its turns owed stay in the queue, where the clock may be waiting on
        // the first; the clock passes over them.
        m_lent.notify_all();
    }
    {
        std::lock_guard workLock(m_workLock[slot]);
        m_stop[slot].store(true, std::memory_order_relaxed);
        m_filled[slot].store(INT_MAX, std::memory_order_release);
    }
    Wake(slot);
}

void CRenderSchedule::WaitForTurns() {
    std::unique_lock lock(m_mutex);
    while (!m_bReleased && !m_turns.empty()) {
        const int slot = m_turns.front();
        // A producer lends its work once it has started; its first turn waits.
        m_lent.wait(lock, [&] { return m_bReleased || m_ended[slot] || m_work[slot].load(); });
        if (m_bReleased) return;
        m_turns.pop_front();
        if (m_ended[slot]) continue;
        CProducerWork* work = m_work[slot].load();
        lock.unlock();
        bool more = false;
        {
            std::lock_guard workLock(m_workLock[slot]);
            m_filled[slot].store(0, std::memory_order_relaxed);
            m_asked[slot].store(0, std::memory_order_relaxed);
            more = work->TakeTurn();
            if (more) m_filled[slot].store(work->Done(), std::memory_order_release);
        }
        if (!more) {
            // Nothing more to play: the producer stops serving and ends.
            {
                std::lock_guard workLock(m_workLock[slot]);
                m_stop[slot].store(true, std::memory_order_relaxed);
                m_filled[slot].store(INT_MAX, std::memory_order_release);
            }
            lock.lock();
            m_ended[slot] = true;
            m_work[slot] = nullptr;
        } else {
            lock.lock();
        }
        Wake(slot);
    }
}

bool CRenderSchedule::TrySamples(int slot, int samples) {
    if (m_filled[slot].load(std::memory_order_acquire) >= samples) return true;
    m_asked[slot].store(samples, std::memory_order_relaxed);
    // The producer is not at work on the call (it has not woken yet): the
    // clock makes what it needs itself rather than wait for it.
    std::unique_lock workLock(m_workLock[slot], std::try_to_lock);
    if (!workLock.owns_lock()) return false;
    if (m_stop[slot].load(std::memory_order_relaxed)) return true;
    if (m_filled[slot].load(std::memory_order_relaxed) >= samples) return true;
    CProducerWork* work = m_work[slot].load();
    if (!work) return true;
    work->ProcessTo(samples);
    m_filled[slot].store(work->Done(), std::memory_order_release);
    return true;
}

void CRenderSchedule::WaitForSamples(int slot, int samples) {
    for (;;) {
        const int filled = m_filled[slot].load(std::memory_order_acquire);
        if (TrySamples(slot, samples)) return;
        // The producer is at work on them: its piece ends soon, and the lock
        // is not worth a race with it.
        m_filled[slot].wait(filled, std::memory_order_acquire);
    }
}

void CRenderSchedule::Release() {
    {
        std::lock_guard lock(m_mutex);
        m_bReleased = true;
        m_lent.notify_all();
    }
    for (int slot = 0; slot < kSlotCount; ++slot) {
        {
            std::lock_guard workLock(m_workLock[slot]);
            m_stop[slot].store(true, std::memory_order_relaxed);
            m_filled[slot].store(INT_MAX, std::memory_order_release);
        }
        m_filled[slot].notify_all();
        Wake(slot);
    }
}
