// SPDX-License-Identifier: GPL-3.0-or-later
// What a contest session sounds like to the perfect operator over an hour,
// callers drawn from the world of contest stations: his rate, how many
// other callers were on the air when he began an exchange, how often the
// partner's exchange was covered by another caller, dupes, the countries and
// continents heard, and the serials heard. Arguments: activity, contest hour.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "bench/support/WorldSession.h"
#include "contest/CContestEngine.h"
#include "contest/CStationWorld.h"
#include "contest/ContestFigures.h"
#include "contest/ContestRun.h"
#include "library/WaveReader.h"
#include "support/WaveFiles.h"
#include "world/CountryFile.h"

static void BM_ContestPileupFigures(benchmark::State& state) {
    if (!CStationWorld::Installed("")) {
        state.SkipWithError("hamradio-files is not installed");
        return;
    }
    std::ifstream in(std::string(CStationWorld::kSystemFolder) + "/cty.dat");
    std::stringstream text;
    text << in.rdbuf();
    CCountryFile cty;
    std::string error;
    cty.Parse(text.str(), error);

    CTempFolder calls;
    CTempFolder messages;
    ContestSettings settings =
        WorldSessionSettings(static_cast<int>(state.range(0)), calls, messages);
    settings.hour = static_cast<int>(state.range(1));
    ContestSummary summary;
    ContestFigures f;
    double wall = 0;
    for (auto _ : state) {
        CContestEngine engine(ReadCallSamples);
        if (!engine.Start(settings, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        const auto start = std::chrono::steady_clock::now();
        RunContest(
            engine, {}, true, [](const std::int16_t*, std::size_t) { return true; },
            [](std::int64_t) {});
        wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        engine.CheckedLog(summary);
        f = MeasureContest(engine.Snapshot(0, SIZE_MAX).timeline, cty);
    }
    state.counters["seconds"] = wall;
    state.counters["qsos_an_hour"] = summary.ratePerHour;
    state.counters["others_on_air_median"] = f.medianOthers;
    state.counters["covered_pct"] = f.replies > 0 ? 100.0 * f.covered / f.replies : 0;
    state.counters["dupes_pct"] = summary.qsos > 0 ? 100.0 * summary.dupes / summary.qsos : 0;
    state.counters["countries"] = static_cast<double>(f.countries.size());
    state.counters["continents"] = static_cast<double>(f.continents.size());
    state.counters["serial_min"] = f.serialMin;
    state.counters["serial_median"] = f.serialMedian;
    state.counters["serial_max"] = f.serialMax;
    // The process's peak, all sessions so far.
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            state.counters["peak_rss_mb"] = std::stol(line.substr(6)) / 1024.0;
}
BENCHMARK(BM_ContestPileupFigures)
    ->Args({1, 6})
    ->Args({5, 6})
    ->Args({9, 6})
    ->Args({5, 24})
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();
