// One simulated station: takes calls from the shuffled list one at a time,
// gives each a fresh station character, runs it through the receiver effects
// into its slot, and waits until the mixer has played it out.

#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "dsp/CBandPassFilter.h"
#include "dsp/CSsbShifter.h"
#include "dsp/StationCharacter.h"
#include "library/WaveReader.h"
#include "platform/CSingleLock.h"
#include "ui/CTrainerDlg.h"

namespace {

// A call goes through the block forms of the effects in one piece: they give
// the same bits as sample-by-sample processing, and the call's clock steps are
// taken together, so its carrier runs on without jumps where other stations
// step the shared clock.
void ProcessCall(CBandPassFilter& filter, CSsbShifter& shifter, bool ssb, std::int16_t* samples,
                 int count, double* in, double* band) {
    for (int i = 0; i < count; ++i) in[i] = static_cast<double>(samples[i]);
    if (ssb) {
        filter.ProcessBlock(in, band, count);
        shifter.ProcessBlock(band, samples, count);
    } else {
        // Without SSB the band-pass filter passes the samples through unchanged.
        shifter.ProcessFadeOnlyBlock(in, samples, count);
    }
}

}  // namespace

UINT StationThreadProc(void* param) {
    auto* slot = static_cast<StationSlot*>(param);
    CTrainerDlg* dlg = g_pMainDlg;
    CEvent& event = dlg->m_events[slot->nIndex.load()];

    CBandPassFilter filter;
    CSsbShifter shifter;
    // Work space for the longest call, taken once for the producer's life.
    std::unique_ptr<double[]> in(new (std::nothrow) double[kSlotBufferSamples]);
    std::unique_ptr<double[]> band(new (std::nothrow) double[kSlotBufferSamples]);
    if (!filter.IsReady() || !shifter.IsReady() || !in || !band) return 0;
    shifter.Reset();
    filter.Reset();
    const bool ssb = dlg->m_bSsb != 0;
    const int driftSpan = ssb ? 15 : 20;
    const std::string folder = dlg->CallFolder();

    CSingleLock loaderLock(&dlg->m_loaderLock);
    CSingleLock eventLock(&event);
    for (;;) {
        event.ResetEvent();
        if (g_bStopAll.load()) break;
        if (slot->nState.load(std::memory_order_acquire) == SLOT_EMPTY) {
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
            } else {
                dlg->m_runWatch.CallTaken(slot->nIndex.load(), name);
                dlg->LogCall(name);
                const int count = static_cast<int>(bytes / 2);
                // The shared read buffer belongs to whoever holds the loader
                // lock: the call becomes this producer's own before the release.
                std::memcpy(slot->pSamples, samples, static_cast<size_t>(count) * 2);
                loaderLock.Unlock();

                DrawStationCharacter(shifter, driftSpan);
                ProcessCall(filter, shifter, ssb, slot->pSamples, count, in.get(), band.get());
                slot->nSampleCount.store(count, std::memory_order_relaxed);
                slot->nState.store(SLOT_READY, std::memory_order_release);
            }
        }
        eventLock.Lock(INFINITE);
    }
    slot->nExitState.store(SLOT_ENDED);
    return 0;
}
