#include "engine/CRenderSchedule.h"

#include <algorithm>
#include <climits>

CRenderSchedule::CRenderSchedule(int producers) {
    for (int slot = 0; slot < producers && slot < kSlotCount; ++slot) {
        m_turns.push_back(slot);
        m_owed[slot] = true;
        ++m_nOwed;
    }
}

void CRenderSchedule::HandedBack(int slot) {
    std::lock_guard lock(m_mutex);
    if (m_bReleased || m_ended[slot]) return;
    m_turns.push_back(slot);
    if (!m_owed[slot]) {
        m_owed[slot] = true;
        ++m_nOwed;
    }
    m_turnChanged.notify_all();
}

void CRenderSchedule::TakeTurn(int slot) {
    std::unique_lock lock(m_mutex);
    // A producer with no turn owed has nothing to wait for.
    if (std::find(m_turns.begin(), m_turns.end(), slot) == m_turns.end()) return;
    m_turnChanged.wait(lock, [&] { return m_bReleased || m_turns.front() == slot; });
    // The call about to be taken has no final sample yet.
    if (!m_bReleased) m_filled[slot].store(0, std::memory_order_relaxed);
}

void CRenderSchedule::Settle(int slot) {
    if (!m_owed[slot]) return;
    m_owed[slot] = false;
    if (--m_nOwed == 0) m_turnsDone.notify_all();
}

void CRenderSchedule::PassTurn(int slot) {
    std::lock_guard lock(m_mutex);
    if (!m_turns.empty() && m_turns.front() == slot) m_turns.pop_front();
    Settle(slot);
    m_turnChanged.notify_all();
}

void CRenderSchedule::Filled(int slot, int samples) {
    // Release order: the samples are written before anyone sees the count.
    m_filled[slot].store(samples, std::memory_order_release);
    m_filled[slot].notify_all();
}

void CRenderSchedule::Ended(int slot) {
    {
        std::lock_guard lock(m_mutex);
        m_ended[slot] = true;
        m_turns.erase(std::remove(m_turns.begin(), m_turns.end(), slot), m_turns.end());
        Settle(slot);
        m_turnChanged.notify_all();
    }
    Filled(slot, INT_MAX);
}

void CRenderSchedule::WaitForTurns() {
    std::unique_lock lock(m_mutex);
    m_turnsDone.wait(lock, [&] { return m_bReleased || m_nOwed == 0; });
}

void CRenderSchedule::WaitForSamples(int slot, int samples) {
    for (int filled = m_filled[slot].load(std::memory_order_acquire); filled < samples;
         filled = m_filled[slot].load(std::memory_order_acquire)) {
        m_filled[slot].wait(filled, std::memory_order_acquire);
    }
}

void CRenderSchedule::Release() {
    {
        std::lock_guard lock(m_mutex);
        m_bReleased = true;
        m_turnChanged.notify_all();
        m_turnsDone.notify_all();
    }
    for (int slot = 0; slot < kSlotCount; ++slot) Filled(slot, INT_MAX);
}
