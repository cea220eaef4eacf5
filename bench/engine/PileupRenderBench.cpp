// SPDX-License-Identifier: GPL-3.0-or-later
// Render speed of a whole pileup: how many times real time a 300 s render
// runs, for 1, 4 and 10 stations with noise, and for one station without
// (the render the others are compared with). Medians over five renders.

#include <benchmark/benchmark.h>

#include "bench/support/RenderTiming.h"

static void BM_RenderPileup(benchmark::State& state) {
    CRenderTiming timing;
    timing.settings.stations = static_cast<int>(state.range(0));
    timing.settings.noise = static_cast<int>(state.range(1));
    timing.Run(state);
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
