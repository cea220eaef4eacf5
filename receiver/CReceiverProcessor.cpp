// SPDX-License-Identifier: GPL-3.0-or-later
#include "receiver/CReceiverProcessor.h"

// Hands the settings to the audio clock without a lock: SetSettings stores each value in an atomic
// of its own, and Process loads them into the stage before it runs the block. CReceiverHook puts
// the processor on the output path and takes it off again.
static_assert(std::atomic<double>::is_always_lock_free, "the clock must never wait");

// Relaxed order is enough because no value depends on another; a block may run with some new
// values and some old ones.
void CReceiverProcessor::SetSettings(const ReceiverSettings& s) {
    constexpr auto order = std::memory_order_relaxed;
    m_nRitHz.store(s.ritHz, order);
    m_dGainDb.store(s.gainDb, order);
    m_dHissDb.store(s.hissDb, order);
    m_bHiss.store(s.hissOn, order);
    m_nLowHz.store(s.filterLowHz, order);
    m_nHighHz.store(s.filterHighHz, order);
    m_bFilter.store(s.filterOn, order);
    m_nAgcReleaseMs.store(s.agcReleaseMs, order);
    m_bAgc.store(s.agcOn, order);
}

void CReceiverProcessor::Process(std::int16_t* samples, size_t count) {
    constexpr auto order = std::memory_order_relaxed;
    m_stage.SetRit(m_nRitHz.load(order));
    m_stage.SetGainDb(m_dGainDb.load(order));
    m_stage.SetHiss(m_bHiss.load(order), m_dHissDb.load(order));
    m_stage.SetReferenceLevel(m_dReference.load(order));
    m_stage.SetFilter(m_bFilter.load(order), m_nLowHz.load(order), m_nHighHz.load(order));
    m_stage.SetAgc(m_bAgc.load(order), m_nAgcReleaseMs.load(order) / 1000.0);
    m_stage.Process(samples, count);
}

CReceiverHook::CReceiverHook(const ReceiverSettings& settings, double referenceLevel) {
    // Values go in before the processor is installed, since the clock may call Process from then
    // on.
    m_processor.SetSettings(settings);
    m_processor.SetReferenceLevel(referenceLevel);
    m_pPrevious = SetWaveOutBlockProcessor(&m_processor);
}

// The call returns only when the clock has let go of m_processor, which is destroyed next.
CReceiverHook::~CReceiverHook() { SetWaveOutBlockProcessor(m_pPrevious); }
