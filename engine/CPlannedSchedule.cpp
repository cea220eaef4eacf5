// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/CPlannedSchedule.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "audio/WaveOutRing.h"
#include "dsp/Random.h"
#include "engine/AddQuotients.h"
#include "engine/CPileupEngine.h"

CPlannedSchedule::CPlannedSchedule(CPileupEngine& engine, int producers, std::uint64_t blocks)
    : m_engine(engine), m_nProducers(std::min(producers, kSlotCount)), m_nBlocks(blocks) {
    const std::size_t each = kSlotBufferSamples;
    m_buffers.reset(new (std::nothrow)
                        std::int16_t[each * kRing * static_cast<std::size_t>(m_nProducers)]);
    m_bReady = m_buffers != nullptr;
    for (int slot = 0; slot < m_nProducers; ++slot) {
        m_owed.push_back(slot);
        for (int k = 0; k < kRing && m_bReady; ++k)
            m_lanes[slot].buffers[k] =
                m_buffers.get() + each * static_cast<std::size_t>(slot * kRing + k);
    }
}

CPlannedSchedule::~CPlannedSchedule() = default;

void CPlannedSchedule::Wake(Lane& lane) {
    lane.news.fetch_add(1, std::memory_order_release);
    lane.news.notify_all();
}

void CPlannedSchedule::Serve(int slot, CProducerWork& work) {
    Lane& lane = m_lanes[slot];
    {
        std::lock_guard lock(m_mutex);
        lane.work.store(&work);
        m_lent.notify_all();
    }
    for (unsigned j = 0;; ++j) {
        // The next plan, once the planner has made it.
        for (;;) {
            const unsigned news = lane.news.load(std::memory_order_acquire);
            if (lane.stop.load(std::memory_order_acquire)) return;
            if (lane.planned.load(std::memory_order_acquire) > j) break;
            lane.news.wait(news, std::memory_order_acquire);
        }
        // Its buffer held the plan kRing before it: the mixer has played that
        // one out before the planner could make this one.
        Entry& entry = lane.ring[j % kRing];
        work.BeginPlanned(entry.plan, lane.buffers[j % kRing]);
        while (work.Done() < work.Count()) {
            if (lane.stop.load(std::memory_order_relaxed)) return;
            work.ProcessTo(work.NextPieceEnd());
            // Paired with the clock's raising of its flag and reading of the
            // count (both sequentially consistent): one of the two sees the
            // other, so no wake-up is lost.
            entry.filled.store(work.Done(), std::memory_order_seq_cst);
            if (lane.clockWaits.load(std::memory_order_seq_cst)) entry.filled.notify_all();
        }
        lane.processed.store(j + 1, std::memory_order_release);
        lane.processed.notify_all();
    }
}

void CPlannedSchedule::Ended(int slot) {
    Lane& lane = m_lanes[slot];
    {
        std::lock_guard lock(m_mutex);
        lane.ended = true;
        lane.work.store(nullptr);
        m_lent.notify_all();
    }
    lane.stop.store(true, std::memory_order_release);
    // A clock waiting for room goes on and passes over the slot.
    lane.processed.fetch_add(1, std::memory_order_release);
    lane.processed.notify_all();
    // A clock waiting for its samples goes on: the slot has no more.
    for (Entry& entry : lane.ring) {
        entry.filled.store(INT32_MAX, std::memory_order_seq_cst);
        entry.filled.notify_all();
    }
    Wake(lane);
}

bool CPlannedSchedule::PlanTurn(int slot) {
    Lane& lane = m_lanes[slot];
    CProducerWork* work = nullptr;
    {
        // A producer lends its work once it has started; its first turn waits.
        std::unique_lock lock(m_mutex);
        m_lent.wait(lock, [&] { return m_bReleased || lane.ended || lane.work.load(); });
        if (m_bReleased) return false;
        if (lane.ended) return true;  // passed over, as an ended producer's turns are
        work = lane.work.load();
    }
    // The plan goes where the one kRing before it was: that one must be
    // played out and made whole.
    const unsigned planned = lane.planned.load(std::memory_order_relaxed);
    if (planned - lane.released.load(std::memory_order_acquire) >= kRing) return false;
    if (planned - lane.processed.load(std::memory_order_acquire) >= kRing) return false;
    Entry& entry = lane.ring[planned % kRing];
    entry.filled.store(0, std::memory_order_relaxed);
    if (!work->PlanTurn(entry.plan)) {
        std::lock_guard lock(m_mutex);
        lane.ended = true;
        return true;
    }
    lane.planReady = true;
    lane.planPlayed = 0;
    lane.planned.store(planned + 1, std::memory_order_release);
    Wake(lane);
    return true;
}

void CPlannedSchedule::Plan(std::uint64_t until) {
    const int producers = m_nProducers;
    while (m_nPlanBlock <= until) {
        if (!m_bTurnsTaken) {
            // Turns in hand-back order, each slot's before the next's.
            while (!m_owed.empty()) {
                if (!PlanTurn(m_owed.front())) return;
                m_owed.pop_front();
            }
            m_bTurnsTaken = true;
        }
        if (m_nPlanBlock == m_nBlocks) return;
        // The mix's books for the block: where each call starts, how much of
        // it plays, and which slots it hands back.
        for (int i = 0; i < producers; ++i) {
            Lane& lane = m_lanes[i];
            if (!lane.planReady) continue;
            const unsigned index = lane.planned.load(std::memory_order_relaxed) - 1;
            CallPlan& plan = lane.ring[index % kRing].plan;
            const int offset = lane.planPlayed == 0 ? RandomInRange(0, kBlockSamples - 1) : 0;
            if (lane.planPlayed == 0) plan.blockOffset = offset;
            lane.planPlayed += std::min(kBlockSamples - offset,
                                        std::max(plan.count - lane.planPlayed, 0));
        }
        for (int i = 0; i < producers; ++i) {
            Lane& lane = m_lanes[i];
            if (!lane.planReady) continue;
            const unsigned index = lane.planned.load(std::memory_order_relaxed) - 1;
            if (lane.planPlayed < lane.ring[index % kRing].plan.count) continue;
            lane.planReady = false;
            lane.planPlayed = 0;
            m_owed.push_back(i);
        }
        ++m_nPlanBlock;
        m_bTurnsTaken = false;
    }
}

void CPlannedSchedule::WaitForFilled(Lane& lane, Entry& entry, int samples) {
    for (;;) {
        const int filled = entry.filled.load(std::memory_order_acquire);
        if (filled >= samples) return;
        lane.clockWaits.store(true, std::memory_order_seq_cst);
        if (entry.filled.load(std::memory_order_seq_cst) == filled)
            entry.filled.wait(filled, std::memory_order_acquire);
        lane.clockWaits.store(false, std::memory_order_relaxed);
    }
}

void CPlannedSchedule::MixNext(std::int16_t* out) {
    // The planner runs as far ahead as the slots have room, and at least past
    // this block's books: its calls are planned and their starts drawn. Only a
    // slot's lending holds it otherwise, which it waits for.
    std::memset(out, 0, kBlockBytes);
    Plan(m_nBlocks);
    while (m_nPlanBlock <= m_nBlock && !m_owed.empty()) {
        if (!WaitForRoom(m_owed.front())) return;
        Plan(m_nBlocks);
    }
    const int producers = m_nProducers;
    for (int i = 0; i < producers; ++i) {
        Lane& lane = m_lanes[i];
        if (!lane.ready) {
            // The slot's turn before this block gave it its next call, if any.
            if (lane.next >= lane.planned.load(std::memory_order_acquire)) continue;
            lane.current = lane.next++;
            lane.ready = true;
            lane.played = 0;
        }
        Entry& entry = lane.ring[lane.current % kRing];
        const CallPlan& plan = entry.plan;
        const int offset = lane.played == 0 ? plan.blockOffset : 0;
        const int n = std::min(kBlockSamples - offset, std::max(plan.count - lane.played, 0));
        WaitForFilled(lane, entry, lane.played + n);
        AddQuotients(out + offset, lane.buffers[lane.current % kRing] + lane.played, n,
                     m_engine.m_nMixDivisor);
        lane.played += n;
    }
    for (int i = 0; i < producers; ++i) {
        Lane& lane = m_lanes[i];
        if (!lane.ready || lane.played < lane.ring[lane.current % kRing].plan.count) continue;
        lane.ready = false;
        lane.released.fetch_add(1, std::memory_order_release);
    }
    ++m_nBlock;
}

bool CPlannedSchedule::WaitForRoom(int slot) {
    Lane& lane = m_lanes[slot];
    for (;;) {
        const unsigned processed = lane.processed.load(std::memory_order_acquire);
        {
            std::lock_guard lock(m_mutex);
            if (m_bReleased) return false;
            if (lane.ended) return true;
        }
        const unsigned planned = lane.planned.load(std::memory_order_relaxed);
        // Only the mix makes room by playing a call out, and the planner is
        // ahead of it: nothing to wait for here.
        if (planned - lane.released.load(std::memory_order_acquire) >= kRing) return false;
        if (planned - processed < kRing) return true;
        // Played out but not yet made whole: only a call that plays nothing,
        // whose producer is still at the call before it.
        lane.processed.wait(processed, std::memory_order_acquire);
    }
}

void CPlannedSchedule::Settle() {
    // A run cut short (its output failed) has no log to settle.
    if (m_nBlock < m_nBlocks) return;
    Plan(m_nBlocks);
    while (!m_bTurnsTaken && !m_owed.empty()) {
        if (!WaitForRoom(m_owed.front())) return;
        Plan(m_nBlocks);
    }
}

void CPlannedSchedule::Release() {
    {
        std::lock_guard lock(m_mutex);
        m_bReleased = true;
        m_lent.notify_all();
    }
    for (int slot = 0; slot < kSlotCount; ++slot) {
        Lane& lane = m_lanes[slot];
        lane.stop.store(true, std::memory_order_release);
        for (Entry& entry : lane.ring) {
            entry.filled.store(INT32_MAX, std::memory_order_seq_cst);
            entry.filled.notify_all();
        }
        Wake(lane);
    }
}
