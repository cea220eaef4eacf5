// SPDX-License-Identifier: GPL-3.0-or-later
// The per-sample receiver effects of one station, per-sample form against the
// block form: samples per second on one core, and that over 11025 (how many
// times real time one station is prepared).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

#include "dsp/CBandPassFilter.h"
#include "dsp/CSsbShifter.h"
#include "dsp/Random.h"
#include "dsp/StationCharacter.h"

namespace {

// Times one station's receiver effects over a synthetic call, in two pairs of benchmarks: filter
// and shifter together, and the fade alone. Both forms of a pair use the same seed and the same
// character argument, so their figures can be set side by side. A benchmark makes its call before
// it starts the clock, runs its loop, then hands the start time to Report, which turns elapsed
// time into the counters. Filter and shifter are made once, outside the loop, so any state they
// keep runs on between iterations.
constexpr int kCallSamples = 110250;
// The producer converts a call in pieces of this many samples.
constexpr int kPiece = 512;

// Ten seconds of a voice-like signal: a few partials under a slow envelope.
std::vector<std::int16_t> MakeCall() {
    std::vector<std::int16_t> call(kCallSamples);
    for (int i = 0; i < kCallSamples; ++i) {
        const double s = i / 11025.0;
        // The envelope stays between 0 and 1 and the partials add up to at most 9000 + 5000 + 3000
        // = 17000, so the product fits 16 bits and the cast below cannot overflow.
        const double env = 0.5 + 0.5 * std::sin(6.0 * s);
        const double v = 9000 * std::sin(2 * M_PI * 310 * s) + 5000 * std::sin(2 * M_PI * 930 * s) +
                         3000 * std::sin(2 * M_PI * 1870 * s);
        call[i] = static_cast<std::int16_t>(env * v);
    }
    return call;
}

// Samples per second of processing on this core, and that in units of real
// time (one station needs 11025 a second).
void Report(benchmark::State& state, std::chrono::steady_clock::time_point start) {
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The clock spans the whole loop, so the samples of all iterations count together: 100
    // iterations in one second give 11,025,000 samples a second, which is 1000 times real time.
    const double perSecond = static_cast<double>(state.iterations()) * kCallSamples / seconds;
    state.counters["samples_per_s"] = perSecond;
    state.counters["times_real_time"] = perSecond / 11025;
}

void BM_SsbPathPerSample(benchmark::State& state) {
    const std::vector<std::int16_t> call = MakeCall();
    std::vector<std::int16_t> out(kCallSamples);
    CBandPassFilter filter;
    CSsbShifter shifter;
    SeedRandom(7);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        DrawStationCharacter(shifter, 15);
        for (int i = 0; i < kCallSamples; ++i) {
            out[i] = static_cast<std::int16_t>(shifter.Process(filter.Process(call[i])));
        }
        benchmark::DoNotOptimize(out.data());
    }
    Report(state, start);
}
BENCHMARK(BM_SsbPathPerSample)->Unit(benchmark::kMillisecond);

void BM_SsbPathBlock(benchmark::State& state) {
    const std::vector<std::int16_t> call = MakeCall();
    std::vector<std::int16_t> out(kCallSamples);
    CBandPassFilter filter;
    CSsbShifter shifter;
    SeedRandom(7);
    double piece[kPiece];
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        DrawStationCharacter(shifter, 15);
        for (int i = 0; i < kCallSamples; i += kPiece) {
            // 110250 is not a multiple of 512: 215 full pieces cover 110080 samples and the last
            // has 170. Without the shorter n the last pass would run past the ends of call and
            // out.
            const int n = kCallSamples - i < kPiece ? kCallSamples - i : kPiece;
            for (int j = 0; j < n; ++j) piece[j] = call[i + j];
            // The filter works in place, so piece already holds filtered samples when the shifter
            // reads it and writes 16-bit results to their place in out.
            filter.ProcessBlock(piece, piece, n);
            shifter.ProcessBlock(piece, out.data() + i, n);
        }
        benchmark::DoNotOptimize(out.data());
    }
    Report(state, start);
}
BENCHMARK(BM_SsbPathBlock)->Unit(benchmark::kMillisecond);

void BM_FadeOnlyPathPerSample(benchmark::State& state) {
    const std::vector<std::int16_t> call = MakeCall();
    std::vector<std::int16_t> out(kCallSamples);
    CBandPassFilter filter;
    CSsbShifter shifter;
    SeedRandom(7);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        DrawStationCharacter(shifter, 20);
        for (int i = 0; i < kCallSamples; ++i) {
            out[i] =
                static_cast<std::int16_t>(shifter.ProcessFadeOnly(filter.PassThrough(call[i])));
        }
        benchmark::DoNotOptimize(out.data());
    }
    Report(state, start);
}
BENCHMARK(BM_FadeOnlyPathPerSample)->Unit(benchmark::kMillisecond);

void BM_FadeOnlyPathBlock(benchmark::State& state) {
    const std::vector<std::int16_t> call = MakeCall();
    std::vector<std::int16_t> out(kCallSamples);
    CSsbShifter shifter;
    SeedRandom(7);
    double piece[kPiece];
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        DrawStationCharacter(shifter, 20);
        for (int i = 0; i < kCallSamples; i += kPiece) {
            const int n = kCallSamples - i < kPiece ? kCallSamples - i : kPiece;
            for (int j = 0; j < n; ++j) piece[j] = call[i + j];
            // No filter takes part here, while the per-sample form sends each sample through
            // PassThrough, so the difference between the two figures includes those calls.
            shifter.ProcessFadeOnlyBlock(piece, out.data() + i, n);
        }
        benchmark::DoNotOptimize(out.data());
    }
    Report(state, start);
}
BENCHMARK(BM_FadeOnlyPathBlock)->Unit(benchmark::kMillisecond);

}  // namespace
