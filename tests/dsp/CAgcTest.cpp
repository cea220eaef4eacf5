// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dsp/CAgc.h"
#include "support/AllocationCounter.h"

namespace {

constexpr double kRate = 11025.0;
constexpr double kPi = 3.14159265358979323846;

double Tone(double amplitude, int i) { return amplitude * std::sin(2 * kPi * 1000 * i / kRate); }

// The gain the AGC applied at each sample, read from its output where the
// input is large enough to divide by.
struct GainTrace {
    std::vector<double> time;  // seconds after the step
    std::vector<double> gain;
};

GainTrace Step(CAgc& agc, double before, double after, double beforeSeconds, double afterSeconds) {
    const int n0 = static_cast<int>(beforeSeconds * kRate);
    const int n1 = static_cast<int>(afterSeconds * kRate);
    for (int i = 0; i < n0; ++i) agc.Step(Tone(before, i));
    GainTrace trace;
    for (int i = 0; i < n1; ++i) {
        const double x = Tone(after, n0 + i);
        const double y = agc.Step(x);
        if (std::fabs(x) > 0.5 * after) {
            trace.time.push_back(i / kRate);
            trace.gain.push_back(y / x);
        }
    }
    return trace;
}

// Seconds until the detector (target / gain) has gone 1 - 1/e of the way
// from where it was to where it ends.
double TimeConstant(const GainTrace& t, double target) {
    const double first = target / t.gain.front();
    const double last = target / t.gain.back();
    const double mark = first + (last - first) * (1 - std::exp(-1.0));
    for (size_t i = 0; i < t.gain.size(); ++i) {
        const double d = target / t.gain[i];
        if ((last > first) ? d >= mark : d <= mark) return t.time[i];
    }
    return -1;
}

TEST(CAgc, AttackAndReleaseOfAStepAreTheirTimes) {
    for (double release : {0.2, 0.5, 1.0, 2.0}) {
        SCOPED_TRACE("release " + std::to_string(release));
        CAgc agc;
        agc.SetRelease(release);
        // A loud caller after quiet band noise: the gain drops within
        // milliseconds...
        const GainTrace attack = Step(agc, 2000, 20000, 4 * release, 0.05);
        RecordProperty("attack_s_at_release_" + std::to_string(release),
                       std::to_string(TimeConstant(attack, CAgc::kTarget)));
        EXPECT_NEAR(TimeConstant(attack, CAgc::kTarget), CAgc::kAttackSeconds,
                    0.1 * CAgc::kAttackSeconds);
        EXPECT_NEAR(attack.gain.back(), CAgc::kTarget / 20000, 0.02 * CAgc::kTarget / 20000);
        // ...and comes back over the release once he stops.
        const GainTrace back = Step(agc, 20000, 2000, 0.5, 8 * release);
        EXPECT_NEAR(TimeConstant(back, CAgc::kTarget), release, 0.1 * release);
        RecordProperty("release_s_at_" + std::to_string(release),
                       std::to_string(TimeConstant(back, CAgc::kTarget)));
        EXPECT_NEAR(back.gain.back(), CAgc::kTarget / 2000, 0.03 * CAgc::kTarget / 2000);
    }
}

TEST(CAgc, UnderTheThresholdTheGainIsHeldAtItsLargest) {
    CAgc agc;
    agc.SetRelease(0.3);
    const GainTrace quiet = Step(agc, 20000, 300, 0.5, 3.0);
    EXPECT_DOUBLE_EQ(quiet.gain.back(), CAgc::kTarget / CAgc::kThreshold);
    agc.SetLevels(4000, 100);
    const GainTrace other = Step(agc, 300, 300, 1.0, 1.0);
    EXPECT_NEAR(other.gain.back(), 4000 / 300.0, 0.02 * 4000 / 300.0);
}

TEST(CAgc, StepsAllocateNothing) {
    CAgc agc;
    const std::uint64_t before = AllocationsOnThisThread();
    double sum = 0;
    for (int i = 0; i < 20000; ++i) sum += agc.Step(Tone(i < 10000 ? 500 : 15000, i));
    EXPECT_EQ(AllocationsOnThisThread(), before);
    EXPECT_NE(sum, 0);
}

}  // namespace
