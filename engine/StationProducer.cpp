// One simulated station: takes calls from the shuffled list one at a time,
// gives each a fresh station character, runs it through the receiver effects
// into its slot, and waits until the mixer has played it out.

#include <cstring>
#include <string>

#include "dsp/CBandPassFilter.h"
#include "dsp/CSsbShifter.h"
#include "dsp/StationCharacter.h"
#include "library/WaveReader.h"
#include "platform/CSingleLock.h"
#include "ui/CTrainerDlg.h"

namespace {

// Samples are processed in chunks through the block forms of the effects,
// which give the same bits as sample-by-sample processing.
constexpr int kChunk = 1024;

void ProcessCall(CBandPassFilter& filter, CSsbShifter& shifter, bool ssb, std::int16_t* samples,
                 int count) {
    double in[kChunk];
    double band[kChunk];
    for (int start = 0; start < count; start += kChunk) {
        const int n = count - start < kChunk ? count - start : kChunk;
        for (int i = 0; i < n; ++i) in[i] = static_cast<double>(samples[start + i]);
        if (ssb) {
            filter.ProcessBlock(in, band, n);
            shifter.ProcessBlock(band, samples + start, n);
        } else {
            // Without SSB the band-pass filter passes the samples through unchanged.
            shifter.ProcessFadeOnlyBlock(in, samples + start, n);
        }
    }
}

}  // namespace

UINT StationThreadProc(void* param) {
    auto* slot = static_cast<StationSlot*>(param);
    CTrainerDlg* dlg = g_pMainDlg;
    CEvent& event = dlg->m_events[slot->nIndex.load()];

    CBandPassFilter filter;
    CSsbShifter shifter;
    if (!filter.IsReady() || !shifter.IsReady()) return 0;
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
                dlg->LogCall(name);
                const int count = static_cast<int>(bytes / 2);
                // The shared read buffer belongs to whoever holds the loader
                // lock: the call becomes this producer's own before the release.
                std::memcpy(slot->pSamples, samples, static_cast<size_t>(count) * 2);
                loaderLock.Unlock();

                DrawStationCharacter(shifter, driftSpan);
                ProcessCall(filter, shifter, ssb, slot->pSamples, count);
                slot->nSampleCount.store(count, std::memory_order_relaxed);
                slot->nState.store(SLOT_READY, std::memory_order_release);
            }
        }
        eventLock.Lock(INFINITE);
    }
    slot->nExitState.store(SLOT_ENDED);
    return 0;
}
