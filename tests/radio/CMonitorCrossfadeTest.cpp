// SPDX-License-Identifier: GPL-3.0-or-later
// The switch between the band and the monitor over steady tones: at every
// switch the largest step from one sample to the next stays within the
// steady tones' own, where a hard switch jumps by the tones' sum.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "radio/CMonitorCrossfade.h"

namespace {

constexpr int kRate = 11025;
constexpr int kFade = CMonitorCrossfade::kFadeSamples;

std::vector<std::int16_t> Tone(double hz, double amplitude, int samples, double phase = 0) {
    std::vector<std::int16_t> tone(static_cast<std::size_t>(samples));
    for (int i = 0; i < samples; ++i)
        tone[static_cast<std::size_t>(i)] =
            static_cast<std::int16_t>(amplitude * std::sin(2 * M_PI * hz * i / kRate + phase));
    return tone;
}

int LargestStep(const std::vector<std::int16_t>& x, int from, int to) {
    int largest = 0;
    for (int i = std::max(from, 1); i < to; ++i)
        largest = std::max(
            largest, std::abs(x[static_cast<std::size_t>(i)] - x[static_cast<std::size_t>(i - 1)]));
    return largest;
}

struct SwitchCase {
    const char* name;
    std::vector<int> keys;  // samples where the keying changes, from unkeyed
    int messageEnd;         // the monitor's samples end here (-1: never)
    double gain;
    double bandPhase;
};

// A loud band tone and the operator's tone at the monitor, switched at the
// samples given, mixed in blocks of 64 as the session renders them.
std::vector<std::int16_t> Switched(const SwitchCase& c, std::vector<std::int16_t>& band,
                                   std::vector<std::int16_t>& monitor) {
    const int length = 4000;
    band = Tone(300, 14000, length, c.bandPhase);
    monitor = Tone(560, 16000, length, 1.0);
    std::vector<std::int16_t> out = band;
    CMonitorCrossfade fade;
    bool keyed = false;
    std::size_t next = 0;
    for (int at = 0; at < length;) {
        int until = std::min(length, at + 64);
        if (next < c.keys.size() && c.keys[next] <= at) {
            keyed = !keyed;
            ++next;
        }
        if (next < c.keys.size()) until = std::min(until, c.keys[next]);
        const int end = c.messageEnd < 0 ? length : c.messageEnd;
        const std::size_t available = static_cast<std::size_t>(std::max(0, end - at));
        if (keyed || fade.Fading(false))
            fade.Mix(out.data() + at, static_cast<std::size_t>(until - at), monitor.data() + at,
                     available, c.gain, keyed);
        at = until;
    }
    return out;
}

TEST(MonitorCrossfade, NoSwitchStepsFurtherThanTheSteadyTones) {
    const SwitchCase cases[] = {
        {"key at a crest of the band", {1000}, -1, 0.5, M_PI / 2 - 2 * M_PI * 300 * 1000 / kRate},
        {"key, unkey on the rest of a message cut short", {1000, 2500}, -1, 0.5, 0.3},
        // Past its end a message is silence: it ends here near a zero of its tone.
        {"unkey as the message ends", {1000, 2507}, 2507, 0.5, 1.7},
        {"unkey in the middle of the fade in", {1000, 1020}, -1, 0.5, 2.2},
        {"key again in the middle of the fade out", {1000, 2500, 2530}, -1, 0.5, 0.9},
        {"monitor off", {1000, 2500}, -1, 0.0, 2.9},
        {"monitor at full level", {1000, 2500}, -1, 1.0, 0.4},
        {"key on a block's first sample", {1024, 2560}, -1, 0.5, 1.1},
    };
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::int16_t> band, monitor;
        const std::vector<std::int16_t> out = Switched(c, band, monitor);
        std::vector<std::int16_t> heard(monitor.size());
        for (std::size_t i = 0; i < monitor.size(); ++i)
            heard[i] = static_cast<std::int16_t>(monitor[i] * c.gain);
        const int steady = std::max(LargestStep(band, 0, 4000), LargestStep(heard, 0, 4000));
        for (int at : c.keys) {
            const int step = LargestStep(out, at - 2, at + kFade + 2);
            EXPECT_LE(step, steady * 1.05) << "a click at " << at << " (steady " << steady << ")";
        }
        // Settled, each is heard as it is: the band untouched, the monitor
        // at its gain.
        const int last = c.keys.back();
        const bool keyed = c.keys.size() % 2 == 1;
        for (int i = last + kFade + 1; i < 4000; ++i) {
            const std::size_t k = static_cast<std::size_t>(i);
            const int end = c.messageEnd < 0 ? 4000 : c.messageEnd;
            ASSERT_EQ(out[k], keyed ? (i < end ? heard[k] : 0) : band[k]) << i;
        }
        for (int i = 0; i < c.keys.front(); ++i)
            ASSERT_EQ(out[static_cast<std::size_t>(i)], band[static_cast<std::size_t>(i)]);
    }
}

TEST(MonitorCrossfade, TheFadeIsARaisedCosineOfFiveMilliseconds) {
    // A constant band and silence at the monitor: the band's weight itself.
    std::vector<std::int16_t> out(200, 10000);
    const std::vector<std::int16_t> silence(200, 0);
    CMonitorCrossfade fade;
    fade.Mix(out.data(), out.size(), silence.data(), silence.size(), 1.0, true);
    EXPECT_NEAR(kFade, 0.005 * kRate, 1);
    for (int k = 1; k <= kFade; ++k) {
        const double weight = 0.5 + 0.5 * std::cos(M_PI * k / kFade);
        EXPECT_NEAR(out[static_cast<std::size_t>(k - 1)], 10000 * weight, 1) << k;
    }
    for (std::size_t i = kFade; i < out.size(); ++i) ASSERT_EQ(out[i], 0);
    EXPECT_FALSE(fade.Fading(true));
    EXPECT_TRUE(fade.Fading(false));
}

}  // namespace
