// SPDX-License-Identifier: GPL-3.0-or-later
// The noise channel: bursts of a tone that hops in frequency every 25 samples,
// through the same receiver effects as a station, in slot 0.

#include <cmath>
#include <memory>
#include <new>

#include "dsp/CBandPassFilter.h"
#include "dsp/CCallProcessor.h"
#include "dsp/CSsbShifter.h"
#include "dsp/NoiseTone.h"
#include "dsp/Random.h"
#include "dsp/SampleClock.h"
#include "engine/CPieceHelper.h"
#include "engine/CPileupEngine.h"
#include "engine/CallPlan.h"
#include "engine/CProducerSchedule.h"
#include "engine/CProducerWork.h"
#include "platform/CSingleLock.h"

namespace {
constexpr int kMaxBurst = 10000;

// The channel's effects, its draws and its current burst.
class NoiseWork : public CProducerWork {
public:
    NoiseWork(StationSlot* slot, CPileupEngine* dlg)
        : m_slot(slot),
          m_dlg(dlg),
          m_index(slot->nIndex.load()),
          // Work space for the longest burst, taken once for the producer's life.
          m_processor(kMaxBurst),
          m_hops(new (std::nothrow) int[kMaxBurst / kNoiseHopSamples + 1]),
          m_dLevel(dlg->m_dNoiseLevel) {}

    bool IsReady() const {
        return m_filter.IsReady() && m_shifter.IsReady() && m_drawShifter.IsReady() &&
               m_processor.IsReady() && m_hops;
    }
    void Start() {
        for (CSsbShifter* shifter : {&m_shifter, &m_drawShifter}) {
            shifter->SetOffset(-1100);
            shifter->SetDrift(0);
        }
    }
    // The floor of the first burst, and of each after a hand-back with its length.
    void DrawFloor() { m_nFloor = RandomInRange(0, 500); }
    void DrawNext() {
        DrawFloor();
        m_nCount = RandomInRange(500, 10000);
    }
    // The burst's fading, tones and run of the shared clock; the processing
    // is begun, not done.
    void DrawFading() { m_shifter.SetNoiseFading(RandomInRange(20, 100)); }
    void BeginBurst() {
        const int count = m_nCount;
        for (int i = 0; i < count; i += kNoiseHopSamples)
            m_hops[i / kNoiseHopSamples] = RandomInRange(m_nFloor, 1000);
        // The whole burst at once: its clock steps are taken together.
        const int t = StepClockBy(g_sampleClock, count);
        if (m_dlg->m_runWatch.Watching()) {
            // What makes this burst's sound, to hear it again after the run.
            m_dlg->m_runWatch.BurstShaped(
                m_index,
                {m_nSequence, count, t, m_shifter.Offset(), m_shifter.Drift(),
                 m_shifter.FadeDepth(), m_shifter.FadePhase(), m_shifter.FadeRate(), 0},
                m_hops.get(), (count + kNoiseHopSamples - 1) / kNoiseHopSamples);
        }
        ++m_nSequence;
        m_processor.BeginSsb(m_filter, m_shifter, m_slot->pSamples, count, t);
    }
    void Publish() {
        m_slot->nSampleCount.store(m_nCount, std::memory_order_relaxed);
        m_slot->nState.store(SLOT_READY, std::memory_order_release);
    }
    // The live run's burst: processed whole, then published.
    void MakeWhole() {
        BeginBurst();
        NoiseTone(m_hops.get(), m_dLevel, m_processor.Input(), 0, m_nCount);
        m_processor.Finish();
        Publish();
    }

    // The render's turn, in the order the live channel draws: the first covers
    // the floor drawn at the start and the first burst; each after that the
    // next floor and length, then the burst.
    bool TakeTurn() override {
        if (m_bFirst) {
            DrawFloor();
            m_bFirst = false;
        } else {
            DrawNext();
        }
        DrawFading();
        BeginBurst();
        Publish();
        return true;
    }
    int Count() const override { return m_nCount; }
    int Done() const override { return m_processor.Done(); }
    int NextPieceEnd() const override { return m_processor.NextPieceEnd(); }
    // The burst's tone, samples a..b-1.
    static void MakeTone(void* self, double* input, int a, int b) {
        auto& work = *static_cast<NoiseWork*>(self);
        NoiseTone(work.m_pPlanHops ? work.m_pPlanHops : work.m_hops.get(), work.m_dLevel, input, a,
                  b);
    }
    // The channel is the render's longest chain: its long pieces are shared
    // with a helper thread.
    void SetHelper(CChunkRunner* helper) { m_pHelper = helper; }

    // TakeTurn's draws, in its order, on the turns' own floor, length and shifter.
    bool PlanTurn(CallPlan& plan) override {
        if (m_bPlanFirst) {
            m_nPlanFloor = RandomInRange(0, 500);
            m_bPlanFirst = false;
        } else {
            m_nPlanFloor = RandomInRange(0, 500);
            m_nPlanCount = RandomInRange(500, 10000);
        }
        m_drawShifter.SetNoiseFading(RandomInRange(20, 100));
        const int count = m_nPlanCount;
        plan.hops.resize(kMaxBurst / kNoiseHopSamples + 1);
        for (int i = 0; i < count; i += kNoiseHopSamples)
            plan.hops[i / kNoiseHopSamples] = RandomInRange(m_nPlanFloor, 1000);
        const int t = StepClockBy(g_sampleClock, count);
        if (m_dlg->m_runWatch.Watching()) {
            m_dlg->m_runWatch.BurstShaped(
                m_index,
                {m_nSequence, count, t, m_drawShifter.Offset(), m_drawShifter.Drift(),
                 m_drawShifter.FadeDepth(), m_drawShifter.FadePhase(), m_drawShifter.FadeRate(),
                 0},
                plan.hops.data(), (count + kNoiseHopSamples - 1) / kNoiseHopSamples);
        }
        ++m_nSequence;
        plan.begun = true;
        plan.count = count;
        plan.clock = t;
        plan.TakeCharacter(m_drawShifter);
        return true;
    }
    void BeginPlanned(const CallPlan& plan, std::int16_t* out) override {
        m_nCount = plan.count;
        m_pPlanHops = plan.hops.data();
        // The channel's offset and drift never change: only the fading is drawn.
        m_shifter.RestoreCharacter(m_shifter.Offset(), m_shifter.Drift(), plan.fadeDepth,
                                   plan.fadePhase, plan.fadeRate);
        m_processor.BeginSsb(m_filter, m_shifter, out, plan.count, plan.clock);
    }

    void ProcessTo(int end) override {
        if (m_processor.Done() >= m_nCount) return;
        if (end > m_nCount) end = m_nCount;
        if (m_pHelper) {
            m_processor.ProcessToWith(end, *m_pHelper, &NoiseWork::MakeTone, this);
        } else {
            MakeTone(this, m_processor.Input(), m_processor.Done(), end);
            m_processor.ProcessTo(end);
        }
        if (m_processor.Done() >= m_nCount) m_processor.Finish();
    }

private:
    StationSlot* m_slot;
    CPileupEngine* m_dlg;
    int m_index;
    CBandPassFilter m_filter;
    CSsbShifter m_shifter;
    CCallProcessor m_processor;
    std::unique_ptr<int[]> m_hops;
    double m_dLevel;
    // A planned render's: the turns' own draws, and the tones of the burst begun.
    CSsbShifter m_drawShifter;
    int m_nPlanFloor = 0;
    int m_nPlanCount = 7000;
    bool m_bPlanFirst = true;
    const int* m_pPlanHops = nullptr;
    CChunkRunner* m_pHelper = nullptr;
    int m_nFloor = 0;
    int m_nCount = 7000;
    int m_nSequence = 0;  // bursts made in the run
    bool m_bFirst = true;
};
}  // namespace

UINT NoiseThreadProc(void* param) {
    auto* slot = static_cast<StationSlot*>(param);
    CPileupEngine* dlg = slot->pEngine;
    const int index = slot->nIndex.load();
    CEvent& event = dlg->m_events[index];
    CProducerSchedule* schedule = dlg->m_pSchedule;

    NoiseWork work(slot, dlg);
    const ProducerEndedNotice endedNotice{schedule, index};
    if (schedule) {
        if (!work.IsReady()) return 0;
        work.Start();
        CPieceHelper helper;
        work.SetHelper(&helper);
        schedule->Serve(index, work);
        slot->nExitState.store(SLOT_ENDED);
        return 0;
    }

    work.DrawFloor();
    if (!work.IsReady()) return 0;
    work.Start();
    CSingleLock eventLock(&event);
    for (;;) {
        event.ResetEvent();
        if (g_bStopAll.load()) break;
        work.DrawFading();
        if (slot->nState.load(std::memory_order_acquire) == SLOT_EMPTY) work.MakeWhole();
        eventLock.Lock(INFINITE);
        work.DrawNext();
    }
    slot->nExitState.store(SLOT_ENDED);
    return 0;
}
