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
#include "engine/CProducerSchedule.h"
#include "platform/CSingleLock.h"
#include "ui/CTrainerDlg.h"

namespace {
constexpr int kMaxBurst = 10000;

struct EndedNotice {
    CProducerSchedule* schedule;
    int slot;
    ~EndedNotice() {
        if (schedule) schedule->Ended(slot);
    }
};
}  // namespace

UINT NoiseThreadProc(void* param) {
    auto* slot = static_cast<StationSlot*>(param);
    CTrainerDlg* dlg = g_pMainDlg;
    const int index = slot->nIndex.load();
    CEvent& event = dlg->m_events[index];
    CProducerSchedule* schedule = dlg->m_pSchedule;
    const EndedNotice endedNotice{schedule, index};
    // The first turn covers the floor drawn at the start and the first burst.
    if (schedule) schedule->TakeTurn(index);

    CBandPassFilter filter;
    CSsbShifter shifter;
    // Work space for the longest burst, taken once for the producer's life.
    CCallProcessor processor(kMaxBurst);
    std::unique_ptr<int[]> hops(new (std::nothrow) int[kMaxBurst / kNoiseHopSamples + 1]);
    int floor = RandomInRange(0, 500);
    if (!filter.IsReady() || !shifter.IsReady() || !processor.IsReady() || !hops) return 0;
    shifter.SetOffset(-1100);
    shifter.SetDrift(0);
    int count = 7000;
    const double level = dlg->m_dNoiseLevel;

    int sequence = 0;  // bursts made in the run

    CSingleLock eventLock(&event);
    for (;;) {
        event.ResetEvent();
        if (g_bStopAll.load()) break;
        shifter.SetNoiseFading(RandomInRange(20, 100));
        if (slot->nState.load(std::memory_order_acquire) == SLOT_EMPTY) {
            for (int i = 0; i < count; i += kNoiseHopSamples)
                hops[i / kNoiseHopSamples] = RandomInRange(floor, 1000);
            // The whole burst at once: its clock steps are taken together.
            const int t = StepClockBy(g_sampleClock, count);
            if (dlg->m_runWatch.Watching()) {
                // What makes this burst's sound, to hear it again after the run.
                dlg->m_runWatch.BurstShaped(
                    index,
                    {sequence, count, t, shifter.Offset(), shifter.Drift(), shifter.FadeDepth(),
                     shifter.FadePhase(), shifter.FadeRate(), 0},
                    hops.get(), (count + kNoiseHopSamples - 1) / kNoiseHopSamples);
            }
            ++sequence;
            processor.BeginSsb(filter, shifter, slot->pSamples, count, t);
            if (schedule) {
                // Published at once; the mixer's clock waits for each sample.
                slot->nSampleCount.store(count, std::memory_order_relaxed);
                slot->nState.store(SLOT_READY, std::memory_order_release);
                // The first piece, what the next block mixes, is made in the
                // turn: the clock then wakes once, to samples ready.
                for (bool first = true; processor.Done() < count; first = false) {
                    const int end = processor.NextPieceEnd();
                    NoiseTone(hops.get(), level, processor.Input(), processor.Done(), end);
                    processor.ProcessTo(end);
                    schedule->Filled(index, processor.Done());
                    if (first) schedule->PassTurn(index);
                }
                processor.Finish();
            } else {
                NoiseTone(hops.get(), level, processor.Input(), 0, count);
                processor.Finish();
                slot->nSampleCount.store(count, std::memory_order_relaxed);
                slot->nState.store(SLOT_READY, std::memory_order_release);
            }
        } else if (schedule) {
            schedule->PassTurn(index);
        }
        eventLock.Lock(INFINITE);
        // Handed back: the next burst's draws are this slot's next turn.
        if (schedule && slot->nState.load(std::memory_order_acquire) == SLOT_EMPTY)
            schedule->TakeTurn(index);
        floor = RandomInRange(0, 500);
        count = RandomInRange(500, 10000);
    }
    slot->nExitState.store(SLOT_ENDED);
    return 0;
}
