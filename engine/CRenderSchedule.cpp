// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/CRenderSchedule.h"

#include <algorithm>
#include <climits>

namespace {
// A producer's pieces grow with its lead over the clock, from this many
// samples up: a wait for a piece costs the clock a sleep and a wake-up, so a
// piece should be worth it (256 kept a one-station render as fast as without
// pieces; 64 made it a fifth slower) ...
constexpr int kSmallestPiece = 256;
// ... and up to this.
constexpr int kLargestPiece = 1024;
// Within a piece the samples made are published this many at a time, so a
// clock that needs them waits for a block or two, not for the whole piece.
constexpr int kPublishedStep = 128;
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

void CRenderSchedule::StopSlot(int slot) {
    {
        std::lock_guard workLock(m_workLock[slot]);
        m_stop[slot].store(true, std::memory_order_relaxed);
        m_filled[slot].store(INT_MAX, std::memory_order_release);
    }
    m_filled[slot].notify_all();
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
        // Awake and about to work: the clock leaves the call to it.
        m_serving[slot].store(true, std::memory_order_relaxed);
        // The rest of the call, piece by piece, unless the clock got there first.
        for (;;) {
            std::lock_guard workLock(m_workLock[slot]);
            if (m_stop[slot].load(std::memory_order_relaxed)) return;
            const int done = work.Done();
            if (done >= work.Count()) {
                m_serving[slot].store(false, std::memory_order_relaxed);
                break;
            }
            const int lead = done - m_asked[slot].load(std::memory_order_relaxed);
            const int end = done + std::clamp(lead, kSmallestPiece, kLargestPiece);
            for (int step = done; step < end && work.Done() < work.Count();) {
                step = std::min(end, step + kPublishedStep);
                work.ProcessTo(step);
                // Paired with the clock's raising of its flag and reading of
                // the count (both sequentially consistent): one of the two
                // sees the other, so no wake-up is lost.
                m_filled[slot].store(work.Done(), std::memory_order_seq_cst);
                if (m_clockWaits[slot].load(std::memory_order_seq_cst)) m_filled[slot].notify_all();
            }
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
    StopSlot(slot);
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
            if (more) {
                // The first piece is ready when the call is published: the
                // next block needs it before the producer has woken.
                work->ProcessTo(work->NextPieceEnd());
                m_filled[slot].store(work->Done(), std::memory_order_release);
            }
        }
        if (!more) {
            // Nothing more to play: the producer stops serving and ends.
            StopSlot(slot);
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
    // A producer awake for its call is left to it: taking the lock from under
    // it would keep it waiting for the lock while the clock does its work.
    if (m_serving[slot].load(std::memory_order_relaxed)) return false;
    // It has not woken yet: the clock makes what it needs itself rather than
    // wait for it.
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
        // Rather than wait, the clock takes a step of a call whose producer
        // is not at it (asleep, or not given a processor by a busy machine),
        // which it would otherwise make later, block by block.
        if (HelpAnother(slot)) continue;
        // The producer is at work on them and publishes them soon; the lock
        // is not worth a race with it.
        m_clockWaits[slot].store(true, std::memory_order_seq_cst);
        if (m_filled[slot].load(std::memory_order_seq_cst) == filled)
            m_filled[slot].wait(filled, std::memory_order_acquire);
        m_clockWaits[slot].store(false, std::memory_order_relaxed);
    }
}

bool CRenderSchedule::HelpAnother(int except) {
    int& next = m_nHelpNext;
    for (int k = 0; k < kSlotCount; ++k) {
        const int slot = next;
        next = next + 1 == kSlotCount ? 0 : next + 1;
        if (slot == except || m_serving[slot].load(std::memory_order_relaxed)) continue;
        if (m_filled[slot].load(std::memory_order_relaxed) == INT_MAX) continue;
        CProducerWork* work = m_work[slot].load();
        if (!work) continue;
        std::unique_lock workLock(m_workLock[slot], std::try_to_lock);
        if (!workLock.owns_lock()) continue;
        if (m_stop[slot].load(std::memory_order_relaxed)) continue;
        work = m_work[slot].load();
        if (!work || work->Done() >= work->Count()) continue;
        work->ProcessTo(std::min(work->Count(), work->Done() + kPublishedStep));
        m_filled[slot].store(work->Done(), std::memory_order_release);
        return true;
    }
    return false;
}

void CRenderSchedule::Release() {
    {
        std::lock_guard lock(m_mutex);
        m_bReleased = true;
        m_lent.notify_all();
    }
    for (int slot = 0; slot < kSlotCount; ++slot) {
        StopSlot(slot);
        Wake(slot);
    }
}
