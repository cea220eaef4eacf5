// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/CRenderClock.h"

#include "audio/WaveOutRing.h"
#include "engine/CPileupEngine.h"
#include "engine/CRenderSchedule.h"

void CRenderClock::MixNext(std::int16_t* block) {
    // Every producer handed a slot back takes its next call first.
    m_schedule.WaitForTurns();
    // The slots whose producers are making what the block needs are waited
    // for last: by then most are done.
    int busy[kSlotCount];
    int needs[kSlotCount];
    int nBusy = 0;
    for (int i = 0; i < m_engine.m_nThreads; ++i) {
        const StationSlot& slot = m_engine.m_slots[i];
        if (slot.nState.load(std::memory_order_acquire) != SLOT_READY) continue;
        const int count = slot.nSampleCount.load(std::memory_order_relaxed);
        const int needed = m_engine.m_playPos[i] + kBlockSamples;
        const int samples = needed < count ? needed : count;
        if (!m_schedule.TrySamples(i, samples)) {
            busy[nBusy] = i;
            needs[nBusy++] = samples;
        }
    }
    for (int k = 0; k < nBusy; ++k) m_schedule.WaitForSamples(busy[k], needs[k]);

    WAVEHDR header{};
    header.lpData = reinterpret_cast<char*>(block);
    header.dwBufferLength = kBlockBytes;
    m_engine.MixBlock(&header);
    if (m_engine.m_runWatch.Watching()) m_engine.m_runWatch.Flush();
}

void CRenderClock::Settle() {
    m_schedule.WaitForTurns();
    for (int i = 0; i < m_engine.m_nThreads; ++i) {
        const StationSlot& slot = m_engine.m_slots[i];
        if (slot.nState.load(std::memory_order_acquire) == SLOT_READY)
            m_schedule.WaitForSamples(i, slot.nSampleCount.load(std::memory_order_relaxed));
    }
}
