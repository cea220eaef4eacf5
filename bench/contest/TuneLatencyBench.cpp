// SPDX-License-Identifier: GPL-3.0-or-later
// A fine step heard: in search and pounce, tuned onto a runner while he
// calls CQ, the VFO moves one fine step; how long from the tune action to
// the first block of the engine's output (at the live path's block size)
// whose sound is the new VFO's. Two sessions alike sample for sample, one
// tuned and one not: the first block where they differ is the first that
// reflects the step. Reports that delay (engine_ms, the worst and the mean
// over several runners) and with the live path's queue ahead of the ear
// added (heard_ms), as the window plays it. A figure, not a gate.

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "band/CVfo.h"
#include "bench/support/WorldSession.h"
#include "contest/CContestEngine.h"
#include "contest/CContestOutput.h"
#include "library/WaveReader.h"

namespace {

constexpr std::size_t kBlock = CContestOutput::kBlockSamples;
constexpr double kRate = CContestEngine::kSampleRate;

ContestAction Tune(const std::string& text) {
    ContestAction a;
    a.kind = ContestActionKind::kTune;
    a.text = text;
    return a;
}

// The nth runner's CQ on the band (a new runner each time): tuned onto him
// at its start, played to its middle, then a fine step up or not; the next
// second of sound. Empty when no such CQ comes.
std::vector<std::int16_t> Heard(const ContestSettings& settings, int nth, bool step,
                                std::string& error) {
    CContestEngine engine(ReadCallSamples);
    if (!engine.Start(settings, error)) return {};
    std::int16_t block[kBlock];
    std::vector<std::string> seen;
    std::int64_t middle = -1;
    while (middle < 0 && engine.Position() < 240 * static_cast<std::int64_t>(kRate)) {
        for (const Transmission& t : engine.Snapshot().timeline) {
            if (t.who == "operator" || t.text.rfind("CQ ", 0) != 0) continue;
            if (t.start < engine.Position() - static_cast<std::int64_t>(kBlock)) continue;
            if (std::find(seen.begin(), seen.end(), t.who) != seen.end()) continue;
            seen.push_back(t.who);
            if (static_cast<int>(seen.size()) <= nth) continue;
            engine.Apply(Tune(std::to_string(t.freq)), engine.Position());
            middle = (t.start + t.end) / 2;
            break;
        }
        engine.Generate(block, kBlock);
    }
    if (middle < 0) {
        error = "no runner's CQ";
        return {};
    }
    while (engine.Position() < middle) engine.Generate(block, kBlock);
    if (step) engine.Apply(Tune("+" + std::to_string(CVfo::kFineStepHz)), engine.Position());
    std::vector<std::int16_t> out(static_cast<std::size_t>(kRate) / kBlock * kBlock);
    for (std::size_t at = 0; at < out.size(); at += kBlock) engine.Generate(&out[at], kBlock);
    return out;
}

// Heard in a process of its own: the speech engines are the process's, and a
// session is the same sample for sample only as the first in its process.
std::vector<std::int16_t> HeardAlone(const ContestSettings& settings, int nth, bool step,
                                     std::string& error) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        std::string why;
        const std::vector<std::int16_t> out = Heard(settings, nth, step, why);
        const char* bytes = reinterpret_cast<const char*>(out.data());
        std::size_t left = out.size() * sizeof(std::int16_t);
        while (left > 0) {
            const ssize_t n = write(fds[1], bytes, left);
            if (n <= 0) break;
            bytes += n, left -= static_cast<std::size_t>(n);
        }
        _exit(out.empty() ? 1 : 0);
    }
    close(fds[1]);
    std::vector<std::int16_t> out;
    std::int16_t buffer[4096];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        out.insert(out.end(), buffer, buffer + n / static_cast<ssize_t>(sizeof(std::int16_t)));
    close(fds[0]);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || status != 0) {
        error = "no runner's CQ, or the session could not start";
        return {};
    }
    return out;
}

void BM_TuneFineStepHeard(benchmark::State& state) {
    CTempFolder calls;
    CTempFolder messages;
    ContestSettings settings = WorldSessionSettings(5, calls, messages);
    settings.mode = ContestMode::kSp;
    settings.minutes = 5;
    constexpr int kRunners = 6;
    double worst = 0, sum = 0;
    int measured = 0;
    for (auto _ : state) {
        for (int nth = 0; nth < kRunners; ++nth) {
            std::string error;
            const std::vector<std::int16_t> same = HeardAlone(settings, nth, false, error);
            const std::vector<std::int16_t> stepped = HeardAlone(settings, nth, true, error);
            if (same.empty() || stepped.size() != same.size()) {
                state.SkipWithError(error.c_str());
                return;
            }
            // Without the step a second run is the same, sample for sample:
            // a difference is the step's.
            if (nth == 0 && HeardAlone(settings, nth, false, error) != same) {
                state.SkipWithError("two runs alike differ");
                return;
            }
            // The first block whose sound differs reflects the step; its end
            // is when the step is first heard.
            const auto differ = std::mismatch(same.begin(), same.end(), stepped.begin());
            const std::size_t first = static_cast<std::size_t>(differ.first - same.begin());
            const std::size_t heardAt = (first / kBlock + 1) * kBlock;
            const double ms = 1000.0 * static_cast<double>(heardAt) / kRate;
            worst = std::max(worst, ms);
            sum += ms;
            ++measured;
        }
    }
    const double queueMs = 1000.0 * CContestOutput::kDefaultBlocks * kBlock / kRate;
    state.counters["block_samples"] = static_cast<double>(kBlock);
    state.counters["runners"] = measured;
    state.counters["engine_ms_worst"] = worst;
    state.counters["engine_ms_mean"] = measured ? sum / measured : 0;
    state.counters["heard_ms_worst"] = worst + queueMs;
}
BENCHMARK(BM_TuneFineStepHeard)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
