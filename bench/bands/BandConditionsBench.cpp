// SPDX-License-Identifier: GPL-3.0-or-later
// What the band conditions cost: every stage on at 10 stations with Noise
// (flutter on all calls, strengths, static crashes, the station nearby and
// the receiver's AGC), as the share of one core they take in real time
// (core_percent); and a whole 300 s render with all of them on, in times
// real time, to set beside BM_RenderPileup's 10 stations with noise.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "bands/CBandConditions.h"
#include "bands/CQrmStation.h"
#include "bench/support/RenderTiming.h"
#include "dsp/CReceiverStage.h"

namespace {

constexpr int kRate = 11025;
constexpr int kBlock = 128;

BandSettings AllOn() {
    BandSettings s;
    s.qrnPerSecond = 2;
    s.qrm = true;
    s.flutter = BandSettings::Flutter::kAll;
    s.strengthsDb = 20;
    return s;
}

// The station nearby says its texts as a buzz, a voice's length a character.
std::unique_ptr<CQrmStation> BuzzingQrm() {
    const std::vector<std::string> callers = {"K1ABC", "DL2XY", "JA1ZZ", "G4AAA"};
    return std::make_unique<CQrmStation>(
        "OH2QRM", callers, [](const std::string& text, std::vector<std::int16_t>& samples) {
            samples.resize(text.size() * 800);
            for (size_t i = 0; i < samples.size(); ++i)
                samples[i] =
                    static_cast<std::int16_t>(8000 * std::sin(i * 0.41) * std::sin(i * 0.0021));
            return true;
        });
}

void BM_BandStagesTenStationsWithNoise(benchmark::State& state) {
    constexpr int kSeconds = 10;
    constexpr int kStations = 10;
    CBandConditions bands(AllOn(), 7);
    bands.SetQrm(BuzzingQrm());
    bands.RunStarted(kStations, kStations + 1);
    std::vector<std::unique_ptr<CStationBand>> stations;
    for (int s = 1; s <= kStations; ++s) stations.push_back(bands.StationBand(s));
    // A call of two seconds for every station, over and over.
    std::vector<std::int16_t> call(2 * kRate);
    for (size_t i = 0; i < call.size(); ++i)
        call[i] = static_cast<std::int16_t>(6000 * std::sin(i * 0.5) + 3000 * std::sin(i * 1.3));
    std::vector<std::int16_t> work(call.size());
    std::vector<std::int16_t> mix(kBlock);
    CReceiverStage receiver;
    receiver.SetAgc(true, 0.5);

    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        for (int second = 0; second < kSeconds; second += 2) {
            for (auto& station : stations) {
                work = call;
                station->BeginCall(work.data(), static_cast<int>(work.size()));
                for (int end = 64; station->Done() < static_cast<int>(work.size()); end += 512)
                    station->ProcessTo(end);
                benchmark::DoNotOptimize(work.data());
            }
            for (int b = 0; b < 2 * kRate / kBlock; ++b) {
                std::fill(mix.begin(), mix.end(), 0);
                bands.AddToBlock(mix.data(), kBlock);
                receiver.Process(mix.data(), kBlock);
                benchmark::DoNotOptimize(mix.data());
            }
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["core_percent"] = 100.0 * seconds / (double(state.iterations()) * kSeconds);
}
BENCHMARK(BM_BandStagesTenStationsWithNoise)->Unit(benchmark::kMillisecond);

void BM_RenderPileupWithBandConditions(benchmark::State& state) {
    CRenderTiming timing;
    timing.settings.stations = 10;
    timing.settings.noise = 1;
    timing.settings.receiver.agcOn = true;
    const std::uint32_t seed = timing.settings.seed;
    timing.Run(state, [seed]() -> std::unique_ptr<CBandHook> {
        auto bands = std::make_unique<CBandConditions>(AllOn(), seed);
        bands->SetQrm(BuzzingQrm());
        return bands;
    });
}
BENCHMARK(BM_RenderPileupWithBandConditions)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseRealTime();

}  // namespace
