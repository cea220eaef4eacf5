// SPDX-License-Identifier: GPL-3.0-or-later
// The block clock on the SDL path: completions per second against 11025 / 64,
// and the longest gap between two completions. Runs for VOXHIVE_CLOCK_SECONDS
// (default 60) per driver. The PulseAudio case needs a server (PULSE_SERVER).

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QWidget>
#include <cstdlib>
#include <string>

#include "audio/WaveOutRing.h"
#include "support/EngineFixture.h"

namespace {

// Requeues every finished block at once, as the mixer does, and times them.
class CClockWindow : public QWidget, public CWnd {
public:
    QWidget* Widget() override { return this; }
    LRESULT WindowProc(UINT message, WPARAM, LPARAM lParam) override {
        if (message != WM_BLOCKDONE) return 0;
        const qint64 now = timer.nsecsElapsed();
        if (completions > 0 && now - last > longestGap) longestGap = now - last;
        last = now;
        ++completions;
        auto* hdr = reinterpret_cast<WAVEHDR*>(lParam);
        waveOutPrepareHeader(g_hWaveOut, hdr, sizeof(WAVEHDR));
        waveOutWrite(g_hWaveOut, hdr, sizeof(WAVEHDR));
        return 0;
    }
    bool event(QEvent* e) override { return DispatchPostedMessage(this, e) || QWidget::event(e); }

    QElapsedTimer timer;
    qint64 last = 0;
    qint64 longestGap = 0;
    long completions = 0;
};

void RunClock(benchmark::State& state, const std::string& driver) {
    const char* env = std::getenv("VOXHIVE_CLOCK_SECONDS");
    const double seconds = env ? std::atof(env) : 60.0;
    if (driver.empty() && !std::getenv("PULSE_SERVER")) {
        state.SkipWithError("no PulseAudio server (PULSE_SERVER unset)");
        return;
    }
    CMessageBoxRecorder boxes;
    WaveOutBackendFactory previous =
        SetWaveOutBackendFactory([driver](UINT) { return MakeSdlWaveOutBackend(driver); });
    AllocWaveBlocks();
    for (auto _ : state) {
        CClockWindow window;
        if (!OpenWaveOut(&window) || !PrimeWaveOut(&window)) {
            state.SkipWithError(boxes.Texts().empty() ? "open failed" : boxes.Texts()[0].c_str());
            break;
        }
        window.timer.start();
        // Skip the first seconds: a null sink takes its first large block at once, before the
        // stream's latency applies.
        PumpUntil([&] { return window.timer.elapsed() > 3000; }, 8000);
        const long startCount = window.completions;
        const qint64 startNs = window.timer.nsecsElapsed();
        window.longestGap = 0;
        PumpUntil([&] { return window.timer.elapsed() > 3000 + seconds * 1000; },
                  int(seconds * 1000) + 10000);
        const double elapsed = (window.timer.nsecsElapsed() - startNs) / 1e9;
        const double rate = (window.completions - startCount) / elapsed;
        CloseWaveOut();
        PumpEvents();
        state.counters["completions_per_s"] = rate;
        state.counters["ratio_to_nominal"] = rate / (11025.0 / 64.0);
        state.counters["longest_gap_ms"] = window.longestGap / 1e6;
    }
    FreeWaveBlocks();
    SetWaveOutBackendFactory(std::move(previous));
}

void BM_BlockClockSdlDummy(benchmark::State& state) { RunClock(state, "dummy"); }
void BM_BlockClockSdlPulse(benchmark::State& state) { RunClock(state, ""); }

}  // namespace

BENCHMARK(BM_BlockClockSdlDummy)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_BlockClockSdlPulse)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
