// SPDX-License-Identifier: GPL-3.0-or-later
// The contest's output through SDL audio and the private PulseAudio server:
// a task posted as a key would post it is heard on the null sink's monitor,
// each in its turn, within a second (the soak run: 80 ms median and 120 ms
// worst), and a long run with every core busy never loses the tone for long
// (the soak run: no late block).

#include <gtest/gtest.h>
#include <sched.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "contest/CContestOutput.h"
#include "support/BusyLoad.h"
#include "support/SoundCheck.h"
#include "support/TimingBounds.h"

namespace {

// Silence, or a 1000 Hz tone while on; the tone can also run all the time.
class CToneSource : public CContestSource {
public:
    void Generate(std::int16_t* out, std::size_t count) override {
        for (std::size_t i = 0; i < count; ++i, ++m_nPhase) {
            const double v = std::sin(2 * M_PI * 1000.0 * m_nPhase / CContestOutput::kRate);
            out[i] = on ? static_cast<std::int16_t>(12000 * v) : 0;
        }
    }
    bool on = false;  // the loop's alone

private:
    long m_nPhase = 0;
};

void Sleep(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

TEST(CContestOutputSound, AKeyIsHeardWithin80MsMedianAnd120MsWorst) {
    if (!HavePrivatePulseServer())
        GTEST_SKIP() << "no private PulseAudio server (PULSE_SERVER unset)";
    CloseIdleSdlWaveOut();
    CMonitorRecording recording;
    ASSERT_TRUE(recording.Start());
    CToneSource source;
    CContestOutput output;
    std::string error;
    ASSERT_TRUE(output.Start(source, error)) << error;
    Sleep(0.5);  // past the first requests of a new stream
    std::vector<double> pressedAt;
    for (int i = 0; i < 20; ++i) {
        pressedAt.push_back(recording.LeadSeconds() + recording.Elapsed());
        output.Post([&source](std::int64_t) { source.on = true; });
        Sleep(0.12);
        output.Post([&source](std::int64_t) { source.on = false; });
        // A pause of its own length that is no multiple of the buffers.
        Sleep(0.15 + 0.013 * (i % 7));
    }
    Sleep(0.3);
    const unsigned long late = output.Stop();
    const std::vector<std::int16_t> heard = recording.Stop();

    std::vector<double> delays;
    long previous = -1;
    for (double at : pressedAt) {
        // Search from a little before the press: a clock that runs early is
        // a fault to see, not to skip.
        const long from = std::max(0L, static_cast<long>((at - 0.05) * 11025));
        const long onset = FirstLoudSample(heard, 3000, static_cast<size_t>(from));
        ASSERT_GE(onset, 0) << "no tone after the press at " << at << " s";
        // A key that is never heard leaves its search to the next key's tone.
        EXPECT_GT(onset, previous) << "the press at " << at << " s was not heard in its turn";
        previous = onset;
        delays.push_back(onset / 11025.0 - at);
    }
    std::vector<double> sorted = delays;
    std::sort(sorted.begin(), sorted.end());
    const double median = (sorted[9] + sorted[10]) / 2;
    const double worst = sorted.back();
    RecordProperty("median_ms", static_cast<int>(median * 1000));
    RecordProperty("worst_ms", static_cast<int>(worst * 1000));
    std::printf("key to sound: median %.1f ms, best %.1f ms, worst %.1f ms; %lu late blocks\n",
                median * 1000, sorted.front() * 1000, worst * 1000, late);
    EXPECT_GT(sorted.front(), 0.0) << "heard before it was asked for: the measure is wrong";
    // The gate: a key is heard within a second, and most keys go through the
    // short path, not the pileup's 0.74 s ring.
    EXPECT_LE(median, TimingBound(0.300, 0.080));
    EXPECT_LE(worst, TimingBound(1.0, 0.120));
    if (SoakRun()) {
        EXPECT_EQ(late, 0u);
    }
}

TEST(CContestOutputSound, SteadyToneHasNoLateBlockWithEveryCoreBusy) {
    if (!HavePrivatePulseServer())
        GTEST_SKIP() << "no private PulseAudio server (PULSE_SERVER unset)";
    // VOXHIVE_CONTEST_LOAD_SECONDS sets the length (600 for the ten-minute run).
    const char* env = std::getenv("VOXHIVE_CONTEST_LOAD_SECONDS");
    const double seconds = env ? std::atof(env) : 8.0;
    CloseIdleSdlWaveOut();
    CMonitorRecording recording;
    ASSERT_TRUE(recording.Start());
    CToneSource source;
    source.on = true;
    CContestOutput output;
    unsigned long late = 0;
    double startedAt = 0;
    {
        // One spinner for every core the test may run on (taskset limits them).
        cpu_set_t cpus;
        CPU_ZERO(&cpus);
        const unsigned cores =
            sched_getaffinity(0, sizeof cpus, &cpus) == 0 ? CPU_COUNT(&cpus) : 0;
        CBusyLoad load(cores);
        std::string error;
        ASSERT_TRUE(output.Start(source, error)) << error;
        startedAt = recording.LeadSeconds() + recording.Elapsed();
        Sleep(seconds);
        late = output.Stop();
    }
    const std::vector<std::int16_t> heard = recording.Stop();
    const long onset = FirstLoudSample(heard, 2000, static_cast<size_t>(startedAt * 11025));
    ASSERT_GE(onset, 0);
    const size_t from = static_cast<size_t>(onset) + 2000;
    const size_t to = static_cast<size_t>(onset) + static_cast<size_t>((seconds - 0.5) * 11025);
    ASSERT_GT(heard.size(), to);
    const int breaks = CountBrokenPeriods(heard, from, to, 11025, 1000.0);
    const double quiet = LongestQuiet(heard, from, to, 2000) / 11025.0;
    RecordProperty("late_blocks", static_cast<int>(late));
    RecordProperty("broken_periods", breaks);
    std::printf("%.0f s under load: %lu late blocks, %d broken periods, longest gap %.0f ms\n",
                seconds, late, breaks, quiet * 1000);
    // The gate: the tone always comes back, within a second.
    EXPECT_LT(quiet, 1.0) << "the tone stopped for " << quiet << " s";
    if (SoakRun()) {
        EXPECT_EQ(late, 0u);
        EXPECT_EQ(breaks, 0);
    }
}

}  // namespace
