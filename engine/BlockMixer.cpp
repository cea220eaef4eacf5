// SPDX-License-Identifier: GPL-3.0-or-later
// The mixer: one block mixed per block played, on the dialog's thread
// (engine/BlockDone.cpp hands it each block).

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "dsp/Random.h"
#include "engine/AddQuotients.h"
#include "engine/CBandHook.h"
#include "engine/CPileupEngine.h"
#include "engine/CProducerSchedule.h"

std::atomic<int> g_bStopAll{0};

void CPileupEngine::MixBlock(WAVEHDR* header) {
    auto* out = reinterpret_cast<std::int16_t*>(header->lpData);
    std::memset(out, 0, kBlockBytes);

    bool seenReady[kSlotCount] = {};
    for (int i = 0; i < m_nThreads; ++i) {
        StationSlot& slot = m_slots[i];
        if (slot.nState.load(std::memory_order_acquire) != SLOT_READY) continue;
        seenReady[i] = true;
        const int count = slot.nSampleCount.load(std::memory_order_relaxed);
        const int offset = m_playPos[i] == 0 ? RandomInRange(0, kBlockSamples - 1) : 0;
        if (m_playPos[i] == 0 && count > 0 && m_runWatch.Watching())
            m_runWatch.NoteBegun(i, offset);
        // The divisor keeps the sum in range.
        const int n = std::min(kBlockSamples - offset, std::max(count - m_playPos[i], 0));
        AddQuotients(out + offset, slot.pSamples + m_playPos[i], n, m_nMixDivisor);
        m_playPos[i] += n;
    }
    if (m_pBandHook) m_pBandHook->AddToBlock(out, kBlockSamples);

    for (int i = 0; i < m_nThreads; ++i) {
        StationSlot& slot = m_slots[i];
        if (m_playPos[i] < slot.nSampleCount.load(std::memory_order_acquire)) continue;
        // Only a slot seen ready is handed back as empty: a producer may have
        // just published a slot that was empty when the first pass looked.
        if (seenReady[i]) {
            slot.nState.store(SLOT_EMPTY, std::memory_order_release);
            if (m_pSchedule) m_pSchedule->HandedBack(i);
        }
        m_playPos[i] = 0;
        m_events[i].SetEvent();
    }
    if (m_runWatch.Watching()) m_runWatch.EndBlock(out);
}
