// The noise channel: bursts of a tone that hops in frequency every 25 samples,
// through the same receiver effects as a station, in slot 0.

#include <cmath>
#include <memory>
#include <new>

#include "dsp/CBandPassFilter.h"
#include "dsp/CSsbShifter.h"
#include "dsp/Random.h"
#include "platform/CSingleLock.h"
#include "ui/CTrainerDlg.h"

namespace {
constexpr int kMaxBurst = 10000;
}

UINT NoiseThreadProc(void* param) {
    auto* slot = static_cast<StationSlot*>(param);
    CTrainerDlg* dlg = g_pMainDlg;
    CEvent& event = dlg->m_events[slot->nIndex.load()];

    CBandPassFilter filter;
    CSsbShifter shifter;
    // Work space for the longest burst, taken once for the producer's life.
    std::unique_ptr<double[]> x(new (std::nothrow) double[kMaxBurst]);
    std::unique_ptr<double[]> band(new (std::nothrow) double[kMaxBurst]);
    int floor = RandomInRange(0, 500);
    if (!filter.IsReady() || !shifter.IsReady() || !x || !band) return 0;
    shifter.SetOffset(-1100);
    shifter.SetDrift(0);
    int count = 7000;
    const double level = dlg->m_dNoiseLevel;

    CSingleLock eventLock(&event);
    for (;;) {
        event.ResetEvent();
        if (g_bStopAll.load()) break;
        shifter.SetNoiseFading(RandomInRange(20, 100));
        if (slot->nState.load(std::memory_order_acquire) == SLOT_EMPTY) {
            double w = 0.0;
            for (int i = 0; i < count; ++i) {
                if (i % 25 == 0) w = RandomInRange(floor, 1000) * 6.28;
                // The phase is not carried: it starts at 0 with every burst.
                x[i] = level * std::sin(i * w * (1.0 / 11025));
            }
            // The whole burst at once: its clock steps are taken together.
            filter.ProcessBlock(x.get(), band.get(), count);
            shifter.ProcessBlock(band.get(), slot->pSamples, count);
            slot->nSampleCount.store(count, std::memory_order_relaxed);
            slot->nState.store(SLOT_READY, std::memory_order_release);
        }
        eventLock.Lock(INFINITE);
        floor = RandomInRange(0, 500);
        count = RandomInRange(500, 10000);
    }
    slot->nExitState.store(SLOT_ENDED);
    return 0;
}
