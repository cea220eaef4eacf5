// SPDX-License-Identifier: GPL-3.0-or-later
// A 60-minute contest session worked by the perfect operator at activity 9
// with noise, as fast as it runs: its wall time, times real time, QSOs, and
// how much the process grew from the session's tenth minute to its end.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <string>

#include "contest/CContestEngine.h"
#include "contest/ContestRun.h"
#include "library/WaveReader.h"
#include "support/WaveFiles.h"

namespace {

// 200 voice-like calls of 1 to 3 s under call-sign names, as many stations
// as the sample calls give.
void WriteContestCalls(const CTempFolder& folder) {
    const char* const prefixes[] = {"K", "W", "N", "DL", "G", "F", "JA", "VE", "PA", "OH"};
    for (int c = 0; c < 200; ++c) {
        // The letters from c % 26 and c / 26 together fix c, so the 200 names differ and no file
        // overwrites another: c = 0 gives K0AAA, c = 199 gives OH9RHP.
        std::string call = std::string(prefixes[c % 10]) + std::to_string(c / 10 % 10);
        call += static_cast<char>('A' + c % 26);
        call += static_cast<char>('A' + c / 26 % 26);
        call += static_cast<char>('A' + (c * 7) % 26);
        // From 11025 samples (1 s) to 32915 (just under 3 s).
        std::vector<int16_t> samples(11025 + 110 * c);
        for (size_t i = 0; i < samples.size(); ++i) {
            double s = 0;
            // Ten harmonics weighted 1/k sum to at most 2.93 and the envelope peaks at 1, so
            // samples stay under 17600 and need no clipping.
            for (int k = 1; k <= 10; ++k)
                s += std::sin(2 * M_PI * (100 + c % 40) * k * static_cast<double>(i) / 11025.0) / k;
            samples[i] = static_cast<int16_t>(6000 * s * (0.6 + 0.4 * std::sin(i * 0.0021)));
        }
        WriteWaveFile(folder.File(call + ".WAV"), samples);
    }
}

long ResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    // stol skips the blanks after the label and stops at the unit; without such a line the result
    // is 0.
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

}  // namespace

static void BM_ContestAutoSession(benchmark::State& state) {
    CTempFolder calls;
    CTempFolder messages;
    WriteContestCalls(calls);
    ContestSettings settings;
    settings.mycall = "N0XX";
    settings.seed = 2026;
    settings.activity = 9;
    settings.minutes = 60;
    settings.noise = true;
    settings.callFolder = calls.Path();
    settings.messageFolder = messages.Path();
    double wall = 0;
    long grown = 0;
    int qsos = 0;
    for (auto _ : state) {
        CContestEngine engine(ReadCallSamples);
        std::string error;
        if (!engine.Start(settings, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        long atTenMinutes = 0;
        // Started after engine.Start, so the set-up done there is left out of the wall time.
        const auto start = std::chrono::steady_clock::now();
        RunContest(
            engine, {}, true, [](const std::int16_t*, std::size_t) { return true; },
            [&](std::int64_t samples) {
                // Takes the first reading at or past 6615000 samples (ten minutes); the zero test
                // keeps later calls from replacing it.
                if (atTenMinutes == 0 && samples >= 600 * 11025) atTenMinutes = ResidentKb();
            });
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Read while the engine still lives and before the log is checked, so the growth includes
        // what the engine holds but not memory the check takes.
        grown = ResidentKb() - atTenMinutes;
        ContestSummary summary;
        engine.CheckedLog(summary);
        qsos = summary.qsos;
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["seconds"] = runs > 0 ? wall / runs : 0;
    // wall is summed over the runs, while qsos and grown keep the last run's values. One run with
    // a wall time of 36 s gives 3600 / 36 = 100.
    state.counters["times_real_time"] = wall > 0 ? 3600 * runs / wall : 0;
    state.counters["qsos"] = qsos;
    state.counters["rss_growth_kb"] = static_cast<double>(grown);
}
BENCHMARK(BM_ContestAutoSession)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
