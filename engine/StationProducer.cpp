// One simulated station: takes calls from the shuffled list one at a time,
// gives each a fresh station character, runs it through the receiver effects
// into its slot, and waits until the mixer has played it out.

#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "dsp/CBandPassFilter.h"
#include "dsp/CCallProcessor.h"
#include "dsp/CSsbShifter.h"
#include "dsp/SampleClock.h"
#include "dsp/StationCharacter.h"
#include "engine/CProducerSchedule.h"
#include "library/WaveReader.h"
#include "platform/CSingleLock.h"
#include "review/SoundRecord.h"
#include "ui/CTrainerDlg.h"

namespace {

// Tells the schedule, if any, that this producer takes no further turn,
// however it ends.
struct EndedNotice {
    CProducerSchedule* schedule;
    int slot;
    ~EndedNotice() {
        if (schedule) schedule->Ended(slot);
    }
};

}  // namespace

UINT StationThreadProc(void* param) {
    auto* slot = static_cast<StationSlot*>(param);
    CTrainerDlg* dlg = g_pMainDlg;
    const int index = slot->nIndex.load();
    CEvent& event = dlg->m_events[index];
    CProducerSchedule* schedule = dlg->m_pSchedule;
    const EndedNotice endedNotice{schedule, index};

    CBandPassFilter filter;
    CSsbShifter shifter;
    // Work space for the longest call, taken once for the producer's life.
    CCallProcessor processor(kSlotBufferSamples);
    if (!filter.IsReady() || !shifter.IsReady() || !processor.IsReady()) return 0;
    shifter.Reset();
    filter.Reset();
    const bool ssb = dlg->m_bSsb != 0;
    const int driftSpan = ssb ? 15 : 20;
    const std::string folder = dlg->CallFolder();

    // Calls this producer has processed in the run.
    int sequence = 0;

    CSingleLock loaderLock(&dlg->m_loaderLock);
    CSingleLock eventLock(&event);
    for (;;) {
        event.ResetEvent();
        if (g_bStopAll.load()) break;
        if (slot->nState.load(std::memory_order_acquire) == SLOT_EMPTY) {
            if (schedule) schedule->TakeTurn(index);
            loaderLock.Lock(INFINITE);
            char* name = dlg->NextCallFile();
            if (!name) {
                slot->nExitState.store(SLOT_ENDED);
                loaderLock.Unlock();
                return 0;
            }
            short* samples = nullptr;
            unsigned bytes = 0;
            const std::string path = folder + name;
            if (!ReadWaveFileQuiet(dlg, path.c_str(), &samples, &bytes)) {
                loaderLock.Unlock();
                slot->nSampleCount.store(0, std::memory_order_relaxed);
                slot->nState.store(SLOT_READY, std::memory_order_release);
                if (schedule) schedule->PassTurn(index);
            } else {
                dlg->m_runWatch.CallTaken(slot->nIndex.load(), name);
                dlg->LogCall(name);
                const int count = static_cast<int>(bytes / 2);
                // The shared read buffer belongs to whoever holds the loader
                // lock: the call becomes this producer's own before the release.
                double* in = processor.Input();
                for (int i = 0; i < count; ++i) in[i] = static_cast<double>(samples[i]);
                const bool watched = dlg->m_runWatch.Watching();
                const std::uint64_t hash = watched ? HashSamples(samples, count) : 0;
                loaderLock.Unlock();

                DrawStationCharacter(shifter, driftSpan);
                // The call's clock steps are taken together, so its carrier runs
                // on without jumps where other stations step the shared clock.
                const int t = count > 0 ? StepClockBy(ssb ? g_sampleClock : g_fadeClock, count) : 0;
                if (watched && count > 0) {
                    // What makes this call's sound, to hear it again after the run.
                    dlg->m_runWatch.CallShaped(
                        index,
                        {sequence, count, t, shifter.Offset(), shifter.Drift(), shifter.FadeDepth(),
                         shifter.FadePhase(), shifter.FadeRate(), hash});
                }
                if (count > 0) ++sequence;
                if (ssb) {
                    processor.BeginSsb(filter, shifter, slot->pSamples, count, t);
                } else {
                    // Without SSB the band-pass filter passes the samples through.
                    processor.BeginFadeOnly(shifter, slot->pSamples, count, t);
                }
                if (schedule) {
                    // Published at once; the mixer's clock waits for each sample.
                    slot->nSampleCount.store(count, std::memory_order_relaxed);
                    slot->nState.store(SLOT_READY, std::memory_order_release);
                    // The first piece, what the next block mixes, is made in the
                    // turn: the clock then wakes once, to samples ready.
                    processor.ProcessTo(processor.NextPieceEnd());
                    schedule->Filled(index, processor.Done());
                    schedule->PassTurn(index);
                    while (processor.Done() < count) {
                        processor.ProcessTo(processor.NextPieceEnd());
                        schedule->Filled(index, processor.Done());
                    }
                    processor.Finish();
                } else {
                    processor.Finish();
                    slot->nSampleCount.store(count, std::memory_order_relaxed);
                    slot->nState.store(SLOT_READY, std::memory_order_release);
                }
            }
        }
        eventLock.Lock(INFINITE);
    }
    slot->nExitState.store(SLOT_ENDED);
    return 0;
}
