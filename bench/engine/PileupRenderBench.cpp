// SPDX-License-Identifier: GPL-3.0-or-later
// Render speed of a whole pileup: how many times real time a 300 s render
// runs, for 1, 4 and 10 stations with noise, and for one station without
// (the render the others are compared with). Medians over five renders.

#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/CPileupRenderer.h"
#include "platform/MessageBox.h"
#include "support/WaveFiles.h"

static void BM_RenderPileup(benchmark::State& state) {
    CTempFolder calls;
    CTempFolder outputs;
    WriteVoiceLikeCalls(calls, "c");
    CMessageBoxRecorder boxes;
    PileupRenderSettings settings;
    settings.callFolder = calls.Path();
    settings.seconds = 300;
    settings.stations = static_cast<int>(state.range(0));
    settings.noise = static_cast<int>(state.range(1));
    settings.output = outputs.File("out.wav");
    double audio = 0, wall = 0;
    for (auto _ : state) {
        CPileupRenderer renderer;
        std::vector<std::string> log;
        std::string error;
        const auto start = std::chrono::steady_clock::now();
        if (!renderer.Render(settings, log, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        audio += settings.seconds;
    }
    state.counters["times_real_time"] = wall > 0 ? audio / wall : 0;
}
BENCHMARK(BM_RenderPileup)
    ->ArgNames({"stations", "noise"})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({4, 1})
    ->Args({10, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseRealTime();
