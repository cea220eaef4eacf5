// Render speed of a whole pileup with noise: seconds of audio per second of
// wall time, for 4 and for 10 stations.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

#include "engine/CPileupRenderer.h"
#include "platform/MessageBox.h"
#include "support/WaveFiles.h"

static void BM_RenderPileupWithNoise(benchmark::State& state) {
    CTempFolder calls;
    CTempFolder outputs;
    // Twelve voice-like calls of 1 to 3 seconds.
    for (int c = 0; c < 12; ++c) {
        std::vector<std::int16_t> samples(11025 + 2000 * c);
        for (size_t i = 0; i < samples.size(); ++i) {
            double s = 0;
            for (int k = 1; k <= 10; ++k)
                s += std::sin(2 * M_PI * (110 + 7 * c) * k * i / 11025.0) / k;
            samples[i] = static_cast<std::int16_t>(6000 * s);
        }
        WriteWaveFile(calls.File("c" + std::to_string(c) + ".wav"), samples);
    }
    CMessageBoxRecorder boxes;
    PileupRenderSettings settings;
    settings.callFolder = calls.Path();
    settings.seconds = 60;
    settings.stations = static_cast<int>(state.range(0));
    settings.noise = 1;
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
    state.counters["audio_s_per_wall_s"] = wall > 0 ? audio / wall : 0;
}
BENCHMARK(BM_RenderPileupWithNoise)
    ->Arg(4)
    ->Arg(10)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();
