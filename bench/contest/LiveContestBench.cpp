// SPDX-License-Identifier: GPL-3.0-or-later
// The contest played live, as the window plays it: the perfect operator's
// session at activity 9 with noise, QRN and QRM, callers from the world of
// contest stations, through the contest's own output into the private
// PulseAudio server in real time. Reports the share of one core the process
// took (its CPU time over the wall time, speech made ahead and all), from
// the start and from the tenth second on, and the sound server's beside it.
// Runs for VOXHIVE_LIVE_SECONDS (default 60). A figure, not a gate.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "bench/support/WorldSession.h"
#include "contest/CAutoOperator.h"
#include "contest/CContestEngine.h"
#include "contest/CContestOutput.h"
#include "contest/CStationWorld.h"
#include "library/WaveReader.h"
#include "support/SoundCheck.h"

namespace {

// The perfect operator looks at the band every 256 samples, as in a run
// without a window; the loop's thread does all of it.
class CAutoSource : public CContestSource {
public:
    explicit CAutoSource(CContestEngine& engine) : m_engine(engine) {}
    void Generate(std::int16_t* out, std::size_t count) override {
        if (m_nSinceLook >= 256 || m_bFirst) {
            const ContestSnapshot snap = m_engine.Snapshot(m_op.TimelineSeen(), SIZE_MAX);
            for (const ContestAction& a : m_op.Decide(snap)) m_engine.Apply(a, snap.position);
            m_nSinceLook = 0;
            m_bFirst = false;
        }
        const std::size_t made = m_engine.Generate(out, count);
        std::fill(out + made, out + count, std::int16_t{0});
        m_nSinceLook += count;
    }

private:
    CContestEngine& m_engine;
    CAutoOperator m_op;
    std::size_t m_nSinceLook = 0;
    bool m_bFirst = true;
};

double ProcessCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// The sound server's CPU seconds from /proc; -1 when it is not known.
double ServerCpuSeconds() {
    const char* dir = std::getenv("VOXHIVE_PULSE_DIR");
    if (!dir) return -1;
    std::ifstream pidFile(std::string(dir) + "/pid");
    std::string pid;
    if (!(pidFile >> pid)) return -1;
    std::ifstream stat("/proc/" + pid + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return -1;
    // The fields after the command's closing parenthesis; utime and stime
    // are the 14th and 15th of the line.
    std::istringstream rest(line.substr(line.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i)
        if (i >= 14) ticks += std::atof(field.c_str());
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

void BM_LiveContestCpu(benchmark::State& state) {
    if (!HavePrivatePulseServer()) {
        state.SkipWithError("no PulseAudio server (PULSE_SERVER unset)");
        return;
    }
    if (!CStationWorld::Installed("")) {
        state.SkipWithError("hamradio-files is not installed");
        return;
    }
    const char* env = std::getenv("VOXHIVE_LIVE_SECONDS");
    const double seconds = env ? std::max(12.0, std::atof(env)) : 60.0;
    CTempFolder calls;
    CTempFolder messages;
    const ContestSettings settings = WorldSessionSettings(9, calls, messages);
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const double cpu0 = ProcessCpuSeconds();
        const double server0 = ServerCpuSeconds();
        CContestEngine engine(ReadCallSamples);
        std::string error;
        if (!engine.Start(settings, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        CAutoSource source(engine);
        CContestOutput output;
        if (!output.Start(source, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        std::this_thread::sleep_for(std::chrono::seconds(10));
        const auto t10 = Clock::now();
        const double cpu10 = ProcessCpuSeconds();
        const double server10 = ServerCpuSeconds();
        std::this_thread::sleep_until(t0 + std::chrono::duration<double>(seconds));
        const double cpu1 = ProcessCpuSeconds();
        const double server1 = ServerCpuSeconds();
        const auto t1 = Clock::now();
        const unsigned long late = output.Stop();
        const double wall = std::chrono::duration<double>(t1 - t0).count();
        const double steadyWall = std::chrono::duration<double>(t1 - t10).count();
        const double pct = 100.0 * (cpu1 - cpu0) / wall;
        const double steady = 100.0 * (cpu1 - cpu10) / steadyWall;
        state.counters["core_pct"] = pct;
        state.counters["core_pct_after_10s"] = steady;
        state.counters["late_blocks"] = static_cast<double>(late);
        state.counters["session_s"] = static_cast<double>(engine.Position()) / 11025.0;
        if (server0 >= 0 && server1 >= 0) {
            state.counters["server_core_pct"] = 100.0 * (server1 - server0) / wall;
            state.counters["server_core_pct_after_10s"] = 100.0 * (server1 - server10) / steadyWall;
        }
        ContestSummary summary;
        engine.CheckedLog(summary);
        std::printf(
            "live contest: %.1f %% of one core over %.0f s (%.1f %% from the tenth "
            "second), %d QSOs, %lu late blocks\n",
            pct, wall, steady, summary.qsos, late);
        std::fflush(stdout);
    }
}

}  // namespace

BENCHMARK(BM_LiveContestCpu)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
