// SPDX-License-Identifier: GPL-3.0-or-later
// One simulated station: takes calls from the shuffled list one at a time,
// gives each a fresh station character, runs it through the receiver effects
// into its slot, and waits until the mixer has played it out.

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "dsp/CBandPassFilter.h"
#include "dsp/CCallProcessor.h"
#include "dsp/CSsbShifter.h"
#include "dsp/SampleClock.h"
#include "dsp/StationCharacter.h"
#include "engine/CBandHook.h"
#include "engine/CCallReadAhead.h"
#include "engine/CallPlan.h"
#include "engine/CPileupEngine.h"
#include "engine/CProducerSchedule.h"
#include "engine/CProducerWork.h"
#include "library/WaveReader.h"
#include "platform/CSingleLock.h"
#include "review/SoundRecord.h"

namespace {

// A station's effects and its current call.
class StationWork : public CProducerWork {
public:
    StationWork(StationSlot* slot, CPileupEngine* dlg, CCallReadAhead* readAhead)
        : m_slot(slot),
          m_dlg(dlg),
          m_index(slot->nIndex.load()),
          m_processor(kSlotBufferSamples),
          m_bSsb(dlg->m_bSsb != 0),
          m_folder(dlg->CallFolder()),
          m_call(new (std::nothrow) short[kSlotBufferSamples]),
          m_pReadAhead(readAhead),
          m_band(dlg->m_pBandHook ? dlg->m_pBandHook->StationBand(m_index) : nullptr) {}

    bool IsReady() const {
        return m_filter.IsReady() && m_shifter.IsReady() && m_drawShifter.IsReady() &&
               m_processor.IsReady() && m_call;
    }
    void Reset() {
        m_shifter.Reset();
        m_filter.Reset();
    }

    // Takes the next call from the list, reads it and gives it its character
    // and its run of the shared clock; the processing is begun, not done. At
    // the list's end the slot is marked ended.
    enum class Take { kEnded, kUnreadable, kBegun };
    Take TakeCall() {
        CSingleLock loaderLock(&m_dlg->m_loaderLock);
        loaderLock.Lock(INFINITE);
        char* name = m_dlg->NextCallFile();
        if (!name) {
            m_slot->nExitState.store(SLOT_ENDED);
            return Take::kEnded;
        }
        const short* samples = nullptr;
        int count = 0;
        if (m_pReadAhead) {
            m_pReadAhead->Follow(m_dlg->m_listCalls, m_dlg->m_nNextCall);
            m_pAheadCall = m_pReadAhead->Take(name);
            if (!m_pAheadCall->ok) return Take::kUnreadable;
            // Read ahead and kept unchanged: the call is read from there.
            samples = m_pAheadCall->samples.data();
            count = static_cast<int>(m_pAheadCall->samples.size());
            m_pCallSamples = samples;
        } else {
            short* read = nullptr;
            unsigned bytes = 0;
            const std::string path = m_folder + name;
            if (!ReadWaveFileQuiet(m_dlg->MessageOwner(), path.c_str(), &read, &bytes))
                return Take::kUnreadable;
            samples = read;
            count = static_cast<int>(bytes / 2);
            // The shared read buffer belongs to whoever holds the loader lock:
            // the call becomes this producer's own before the release.
            std::memcpy(m_call.get(), samples, static_cast<size_t>(count) * sizeof(short));
            m_pCallSamples = m_call.get();
        }
        m_dlg->m_runWatch.CallTaken(m_index, name);
        m_dlg->LogCall(name);
        // Widened for the filter piece by piece, by whoever processes the piece.
        m_nWidened = 0;
        const bool watched = m_dlg->m_runWatch.Watching();
        const std::uint64_t hash = watched ? HashSamples(samples, count) : 0;
        loaderLock.Unlock();

        const int t = DrawCall(m_shifter, count, watched, hash);
        if (m_bSsb) {
            m_processor.BeginSsb(m_filter, m_shifter, m_slot->pSamples, count, t);
        } else {
            // Without SSB the band-pass filter passes the samples through.
            m_processor.BeginFadeOnly(m_shifter, m_slot->pSamples, count, t);
        }
        if (m_band) m_band->BeginCall(m_slot->pSamples, count);
        m_nCount = count;
        return Take::kBegun;
    }

    void Publish(int count) {
        m_slot->nSampleCount.store(count, std::memory_order_relaxed);
        m_slot->nState.store(SLOT_READY, std::memory_order_release);
    }

    // The render's turn: the call is published at once, the clock waiting for
    // each sample it mixes.
    bool TakeTurn() override {
        switch (TakeCall()) {
            case Take::kEnded:
                return false;
            case Take::kUnreadable:
                m_nCount = 0;
                Publish(0);
                return true;
            case Take::kBegun:
                break;
        }
        Publish(m_nCount);
        if (m_nCount == 0) m_processor.Finish();
        return true;
    }
    int Count() const override { return m_nCount; }
    int Done() const override {
        if (m_nCount == 0) return 0;
        return m_band ? m_band->Done() : m_processor.Done();
    }
    int NextPieceEnd() const override { return m_processor.NextPieceEnd(); }

    // The turn of TakeCall, its draws on a shifter of the turns' own.
    bool PlanTurn(CallPlan& plan) override {
        CSingleLock loaderLock(&m_dlg->m_loaderLock);
        loaderLock.Lock(INFINITE);
        char* name = m_dlg->NextCallFile();
        if (!name) {
            m_slot->nExitState.store(SLOT_ENDED);
            return false;
        }
        m_pReadAhead->Follow(m_dlg->m_listCalls, m_dlg->m_nNextCall);
        plan.call = m_pReadAhead->Take(name);
        plan.begun = plan.call->ok;
        plan.count = 0;
        if (!plan.begun) return true;
        const short* samples = plan.call->samples.data();
        const int count = static_cast<int>(plan.call->samples.size());
        m_dlg->m_runWatch.CallTaken(m_index, name);
        m_dlg->LogCall(name);
        const bool watched = m_dlg->m_runWatch.Watching();
        const std::uint64_t hash = watched ? HashSamples(samples, count) : 0;
        loaderLock.Unlock();

        plan.count = count;
        plan.clock = DrawCall(m_drawShifter, count, watched, hash);
        plan.TakeCharacter(m_drawShifter);
        return true;
    }
    void BeginPlanned(const CallPlan& plan, std::int16_t* out) override {
        m_nCount = plan.count;
        if (!plan.begun) return;
        m_pCallSamples = plan.call->samples.data();
        m_nWidened = 0;
        m_shifter.RestoreCharacter(plan.offset, plan.drift, plan.fadeDepth, plan.fadePhase,
                                   plan.fadeRate);
        if (m_bSsb) {
            m_processor.BeginSsb(m_filter, m_shifter, out, plan.count, plan.clock);
        } else {
            m_processor.BeginFadeOnly(m_shifter, out, plan.count, plan.clock);
        }
        if (m_band) m_band->BeginCall(out, plan.count);
        if (m_nCount == 0) m_processor.Finish();
    }

    void ProcessTo(int end) override {
        if (m_band) {
            // The band's stages look ahead of what they make final.
            if (m_band->Done() >= m_nCount) return;
            ProcessPathTo(std::min(end + m_band->Lookahead(), m_nCount));
            m_band->ProcessTo(end);
            return;
        }
        ProcessPathTo(end);
    }

    // The live run's call: processed whole, then published.
    bool TakeWhole() {
        switch (TakeCall()) {
            case Take::kEnded:
                return false;
            case Take::kUnreadable:
                Publish(0);
                return true;
            case Take::kBegun:
                break;
        }
        WidenTo(m_nCount);
        m_processor.Finish();
        if (m_band) m_band->ProcessTo(m_nCount);
        Publish(m_nCount);
        return true;
    }

private:
    // A turn's draws for a call of count samples, on shifter: its character
    // and its run of the shared clock, whose first value it returns.
    int DrawCall(CSsbShifter& shifter, int count, bool watched, std::uint64_t hash) {
        DrawStationCharacter(shifter, m_bSsb ? 15 : 20);
        // The call's clock steps are taken together, so its carrier runs on
        // without jumps where other stations step the shared clock.
        const int t = count > 0 ? StepClockBy(m_bSsb ? g_sampleClock : g_fadeClock, count) : 0;
        if (watched && count > 0) {
            // What makes this call's sound, to hear it again after the run.
            m_dlg->m_runWatch.CallShaped(
                m_index, {m_nSequence, count, t, shifter.Offset(), shifter.Drift(),
                          shifter.FadeDepth(), shifter.FadePhase(), shifter.FadeRate(), hash});
        }
        if (count > 0) ++m_nSequence;
        return t;
    }

    // The station's own signal path up to end.
    void ProcessPathTo(int end) {
        if (m_processor.Done() >= m_nCount) return;
        WidenTo(end);
        m_processor.ProcessTo(end);
        if (m_processor.Done() >= m_nCount) m_processor.Finish();
    }
    // The call's samples up to end as the filter's input.
    void WidenTo(int end) {
        end = std::min(end, m_nCount);
        double* in = m_processor.Input();
        const short* call = m_pCallSamples;
        for (int i = m_nWidened; i < end; ++i) in[i] = static_cast<double>(call[i]);
        if (end > m_nWidened) m_nWidened = end;
    }

    StationSlot* m_slot;
    CPileupEngine* m_dlg;
    int m_index;
    CBandPassFilter m_filter;
    CSsbShifter m_shifter;
    // Drawn on by a planned render's turns, apart from the processing's.
    CSsbShifter m_drawShifter;
    // Work space for the longest call, taken once for the producer's life.
    CCallProcessor m_processor;
    bool m_bSsb;
    std::string m_folder;
    int m_nCount = 0;
    // The current call as read, and how much of it is the filter's input yet.
    std::unique_ptr<short[]> m_call;
    const short* m_pCallSamples = nullptr;
    int m_nWidened = 0;
    // The render's files read ahead, and the one the current call is read from.
    CCallReadAhead* m_pReadAhead;
    std::shared_ptr<const CCallReadAhead::Call> m_pAheadCall;
    // Calls this producer has processed in the run.
    int m_nSequence = 0;
    // Band conditions on the calls, when the run has them.
    std::unique_ptr<CStationBand> m_band;
};

}  // namespace

UINT StationThreadProc(void* param) {
    auto* slot = static_cast<StationSlot*>(param);
    CPileupEngine* dlg = slot->pEngine;
    const int index = slot->nIndex.load();
    CEvent& event = dlg->m_events[index];
    CProducerSchedule* schedule = dlg->m_pSchedule;

    StationWork work(slot, dlg, schedule ? schedule->ReadAhead() : nullptr);
    const ProducerEndedNotice endedNotice{schedule, index};
    if (!work.IsReady()) return 0;
    work.Reset();

    if (schedule) {
        schedule->Serve(index, work);
        slot->nExitState.store(SLOT_ENDED);
        return 0;
    }

    CSingleLock eventLock(&event);
    for (;;) {
        event.ResetEvent();
        if (g_bStopAll.load()) break;
        if (slot->nState.load(std::memory_order_acquire) == SLOT_EMPTY) {
            if (!work.TakeWhole()) return 0;
        }
        eventLock.Lock(INFINITE);
    }
    slot->nExitState.store(SLOT_ENDED);
    return 0;
}
