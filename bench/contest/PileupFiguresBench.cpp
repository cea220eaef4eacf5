// SPDX-License-Identifier: GPL-3.0-or-later
// What a contest session sounds like to the perfect operator over an hour,
// callers drawn from the world of contest stations: his rate, how many
// other callers were on the air when he began an exchange, how often the
// partner's exchange was covered by another caller, dupes, the countries and
// continents heard, and the serials heard. Arguments: activity, contest hour.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "contest/CContestEngine.h"
#include "contest/CStationWorld.h"
#include "contest/ContestRun.h"
#include "library/WaveReader.h"
#include "support/WaveFiles.h"
#include "world/CountryFile.h"

namespace {

struct Figures {
    double medianOthers = 0;  // other callers on the air at an exchange's start
    double coveredShare = 0;  // of the partners' exchanges
    int serialMin = 0, serialMedian = 0, serialMax = 0;
    std::set<std::string> countries, continents;
};

bool Overlaps(const Transmission& a, const Transmission& b) {
    return a.start < b.end && b.start < a.end;
}

Figures Measure(const std::vector<Transmission>& timeline, const CCountryFile& cty) {
    Figures f;
    std::vector<int> others;
    std::vector<int> serials;
    int replies = 0, covered = 0;
    std::int64_t lastOperatorEnd = 0;
    for (std::size_t i = 0; i < timeline.size(); ++i) {
        const Transmission& t = timeline[i];
        if (t.who != "operator") {
            if (const auto r = cty.Lookup(t.who)) {
                f.countries.insert(r->country);
                f.continents.insert(r->continent);
            }
            const std::size_t at = t.text.rfind("59 ");
            if (at != std::string::npos) serials.push_back(std::stoi(t.text.substr(at + 3)));
            continue;
        }
        const std::size_t space = t.text.find(" 59 ");
        if (space != std::string::npos) {
            const std::string partner = t.text.substr(0, space);
            std::set<std::string> onAir;
            for (const Transmission& u : timeline) {
                if (u.start >= t.start) break;
                if (u.who != "operator" && u.who != partner && u.end > lastOperatorEnd)
                    onAir.insert(u.who);
            }
            others.push_back(static_cast<int>(onAir.size()));
            for (std::size_t j = i + 1; j < timeline.size(); ++j) {
                const Transmission& r = timeline[j];
                if (r.who == "operator") break;
                if (r.who != partner || r.text.find("59 ") == std::string::npos) continue;
                ++replies;
                bool hit = false;
                for (const Transmission& u : timeline)
                    hit = hit || (u.who != partner && u.who != "operator" && Overlaps(u, r));
                covered += hit;
                break;
            }
        }
        lastOperatorEnd = t.end;
    }
    if (!others.empty()) {
        std::sort(others.begin(), others.end());
        f.medianOthers = others[others.size() / 2];
    }
    f.coveredShare = replies > 0 ? static_cast<double>(covered) / replies : 0;
    if (!serials.empty()) {
        std::sort(serials.begin(), serials.end());
        f.serialMin = serials.front();
        f.serialMedian = serials[serials.size() / 2];
        f.serialMax = serials.back();
    }
    return f;
}

}  // namespace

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
    // The station nearby takes its call and its caller from call files.
    std::vector<int16_t> tone(11025);
    for (const char* call : {"OH2QRM", "OH3QRM"}) {
        for (std::size_t i = 0; i < tone.size(); ++i)
            tone[i] = static_cast<int16_t>(
                6000 * std::sin((call[2] - '0') * 0.05 * static_cast<double>(i)));
        WriteWaveFile(calls.File(std::string(call) + ".WAV"), tone);
    }
    ContestSettings settings;
    settings.mycall = "N0XX";
    settings.seed = 2026;
    settings.activity = static_cast<int>(state.range(0));
    settings.hour = static_cast<int>(state.range(1));
    settings.minutes = 60;
    settings.noise = true;
    settings.bands.qrnPerSecond = 0.5;
    settings.bands.qrm = true;
    settings.stations = ContestStations::kScp;
    settings.callFolder = calls.Path();
    settings.messageFolder = messages.Path();
    ContestSummary summary;
    Figures f;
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
        f = Measure(engine.Snapshot(0, SIZE_MAX).timeline, cty);
    }
    state.counters["seconds"] = wall;
    state.counters["qsos_an_hour"] = summary.ratePerHour;
    state.counters["others_on_air_median"] = f.medianOthers;
    state.counters["covered_pct"] = 100 * f.coveredShare;
    state.counters["dupes_pct"] = summary.qsos > 0 ? 100.0 * summary.dupes / summary.qsos : 0;
    state.counters["countries"] = static_cast<double>(f.countries.size());
    state.counters["continents"] = static_cast<double>(f.continents.size());
    state.counters["serial_min"] = f.serialMin;
    state.counters["serial_median"] = f.serialMedian;
    state.counters["serial_max"] = f.serialMax;
}
BENCHMARK(BM_ContestPileupFigures)
    ->Args({1, 6})
    ->Args({5, 6})
    ->Args({9, 6})
    ->Args({5, 24})
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();
