// SPDX-License-Identifier: GPL-3.0-or-later
// The receiver stage on the output path, in the device's blocks: how much of
// one core it takes at 11025 samples a second (core_percent), with every part
// in use, and at neutral settings.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

#include "dsp/CReceiverStage.h"

namespace {

constexpr int kBlock = 64;
constexpr int kBlocks = 1723;  // ten seconds

std::vector<std::int16_t> MakeSound() {
    std::vector<std::int16_t> v(kBlock * kBlocks);
    for (size_t i = 0; i < v.size(); ++i) {
        const double s = i / 11025.0;
        v[i] = static_cast<std::int16_t>(6000 * std::sin(2 * M_PI * 640 * s) +
                                         3000 * std::sin(2 * M_PI * 1710 * s));
    }
    return v;
}

void Run(benchmark::State& state, CReceiverStage& stage) {
    const std::vector<std::int16_t> sound = MakeSound();
    std::vector<std::int16_t> work = sound;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        work = sound;
        for (int b = 0; b < kBlocks; ++b) stage.Process(work.data() + b * kBlock, kBlock);
        benchmark::DoNotOptimize(work.data());
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double perSecond = double(state.iterations()) * sound.size() / seconds;
    state.counters["core_percent"] = 100.0 * 11025 / perSecond;
    state.counters["block_us"] = 1e6 * seconds / (double(state.iterations()) * kBlocks);
}

void BM_ReceiverStageAllOn(benchmark::State& state) {
    CReceiverStage stage;
    stage.SetRit(-300);
    stage.SetGainDb(6);
    stage.SetReferenceLevel(3000);
    stage.SetHiss(true, -20);
    stage.SetFilter(true, 300, 2700);
    Run(state, stage);
}
BENCHMARK(BM_ReceiverStageAllOn)->Unit(benchmark::kMillisecond);

void BM_ReceiverStageNeutral(benchmark::State& state) {
    CReceiverStage stage;
    Run(state, stage);
}
BENCHMARK(BM_ReceiverStageNeutral)->Unit(benchmark::kMillisecond);

}  // namespace
