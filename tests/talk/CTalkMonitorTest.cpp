// SPDX-License-Identifier: GPL-3.0-or-later
// Hearing himself: the microphone's samples at the monitor's level in the
// output, on a clock the test steps, the delay held near a capture block
// however the two devices' clocks drift, and nothing allocated on the loop.

#include <gtest/gtest.h>

#include <cmath>

#include "support/AllocationCounter.h"
#include "support/SoundCheck.h"
#include "talk/CTalkMonitor.h"

namespace {

constexpr int kMic = 16000;
constexpr int kOut = 11025;
constexpr std::size_t kCaptureBlock = 160;
constexpr std::size_t kLoopBlock = 64;

// The microphone pushing a 500 Hz tone block by block and the loop taking
// its blocks, each when its own clock says, over seconds of the test's
// clock; micRate is the microphone's true rate (its clock's drift).
struct Devices {
    explicit Devices(CTalkMonitor& monitor, double micRate = kMic) : m(monitor), rate(micRate) {}

    void Run(double seconds, std::int16_t band = 0) {
        const double end = now + seconds;
        std::int16_t block[kCaptureBlock];
        std::vector<std::int16_t> loop(kLoopBlock);
        while (now < end) {
            const double nextMic = static_cast<double>(pushed + kCaptureBlock) / rate;
            const double nextLoop = static_cast<double>(out.size() + kLoopBlock) / kOut;
            if (nextMic <= nextLoop) {
                now = nextMic;
                for (std::size_t i = 0; i < kCaptureBlock; ++i)
                    block[i] = static_cast<std::int16_t>(
                        10000 * std::sin(2 * M_PI * 500 * static_cast<double>(pushed + i) / kMic));
                m.Ring().Push(block, kCaptureBlock);
                pushed += kCaptureBlock;
            } else {
                now = nextLoop;
                std::fill(loop.begin(), loop.end(), band);
                const std::uint64_t before = AllocationsOnThisThread();
                m.AddTo(loop.data(), loop.size());
                allocations += AllocationsOnThisThread() - before;
                mostHeld = std::max(mostHeld, m.Ring().Held());
                out.insert(out.end(), loop.begin(), loop.end());
            }
        }
    }

    CTalkMonitor& m;
    double rate;
    double now = 0;
    std::size_t pushed = 0;
    std::size_t mostHeld = 0;
    std::uint64_t allocations = 0;
    std::vector<std::int16_t> out;
};

TEST(TalkMonitor, HeIsHeardAtTheMonitorLevelWithoutGaps) {
    struct Case {
        double gainDb;
        std::int16_t band;  // what the session plays under him
    };
    for (const Case c : {Case{-12, 0}, Case{0, 0}, Case{-6, 1000}}) {
        SCOPED_TRACE(c.gainDb);
        CTalkMonitor monitor(kMic, kOut, kCaptureBlock);
        const double gain = std::pow(10.0, c.gainDb / 20);
        monitor.SetGain(gain);
        Devices d(monitor);
        d.Run(2.0, c.band);
        // From a little after the start, his tone at the gain over the band.
        std::vector<std::int16_t> voice(d.out.begin() + kOut / 10, d.out.end());
        for (std::int16_t& v : voice) v = static_cast<std::int16_t>(v - c.band);
        EXPECT_NEAR(Rms(voice, 0, voice.size()), gain * 10000 / std::sqrt(2.0),
                    0.02 * gain * 10000);
        // No gap: the tone is near zero for a sample or two at its crossings
        // only, never for a run.
        std::size_t run = 0, longest = 0;
        for (std::int16_t v : voice) {
            run = std::abs(v) < 0.05 * gain * 10000 ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        EXPECT_LE(longest, 2u) << "a gap in his voice";
        EXPECT_EQ(d.allocations, 0u) << "the loop's side allocates";
        EXPECT_EQ(monitor.Trimmed(), 0u);
    }
}

TEST(TalkMonitor, TheDelayStaysNearACaptureBlockWhateverTheClocksDo) {
    // The microphone's clock 1 % fast, exact, and 1 % slow.
    for (const double drift : {1.01, 1.0, 0.99}) {
        SCOPED_TRACE(drift);
        CTalkMonitor monitor(kMic, kOut, kCaptureBlock);
        monitor.SetGain(1);
        Devices d(monitor, kMic * drift);
        d.Run(20.0);
        // Ahead of the loop: a capture block and the loop's, three blocks at most.
        EXPECT_LE(d.mostHeld, 3 * kCaptureBlock);
        EXPECT_LE(monitor.MostHeld(), 3 * kCaptureBlock);
        if (drift > 1) {
            EXPECT_GT(monitor.Trimmed(), 0u) << "a fast microphone's surplus is dropped";
        } else {
            EXPECT_EQ(monitor.Trimmed(), 0u);
        }
        EXPECT_EQ(d.allocations, 0u);
    }
}

TEST(TalkMonitor, SilentWhenOffAndWhenNothingCameFromTheMicrophone) {
    CTalkMonitor monitor(kMic, kOut, kCaptureBlock);
    std::vector<std::int16_t> out(kLoopBlock, 123);
    monitor.AddTo(out.data(), out.size());
    EXPECT_EQ(out, std::vector<std::int16_t>(kLoopBlock, 123)) << "nothing said, nothing added";
    Devices d(monitor);  // gain 0: the monitor off
    d.Run(0.5, 77);
    EXPECT_EQ(d.out, std::vector<std::int16_t>(d.out.size(), 77));
}

TEST(TalkMonitor, TheTalkRingTeesIntoTheMonitor) {
    CSampleRing talk(1000);
    CTalkMonitor monitor(kMic, kOut, kCaptureBlock);
    talk.Tee(&monitor.Ring());
    const std::vector<std::int16_t> said(300, 5);
    EXPECT_EQ(talk.Push(said.data(), said.size()), said.size());
    EXPECT_EQ(talk.Held(), 300u);
    EXPECT_EQ(monitor.Ring().Held(), 300u);
    talk.Tee(nullptr);
    talk.Push(said.data(), said.size());
    EXPECT_EQ(monitor.Ring().Held(), 300u);
}

}  // namespace
