// SPDX-License-Identifier: GPL-3.0-or-later
// The talk key's microphone through the private PulseAudio server (its null
// sink's monitor is the default input): a tone played into the sink comes
// back at 16 kHz mono as asked, none once stopped; without a server it says
// why.

#include <gtest/gtest.h>

#include <QProcess>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "support/SoundCheck.h"
#include "support/WaveFiles.h"
#include "talk/CSampleRing.h"
#include "talk/CTalkMonitor.h"
#include "voice/CSdlTalkCapture.h"

namespace {

// A 440 Hz tone played into the null sink; it keeps the sink, and with it
// its monitor, running as a sound card's input runs.
class CTonePlaying {
public:
    explicit CTonePlaying(double seconds) {
        std::vector<std::int16_t> tone(static_cast<std::size_t>(seconds * 16000));
        for (std::size_t i = 0; i < tone.size(); ++i)
            tone[i] = static_cast<std::int16_t>(8000 * std::sin(2 * M_PI * 440 * i / 16000.0));
        if (!WriteWaveFile(m_folder.File("tone.wav"), tone, 16000)) return;
        m_player.start(QStringLiteral("paplay"),
                       {QString::fromStdString(m_folder.File("tone.wav"))});
        m_bStarted = m_player.waitForStarted(5000);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    ~CTonePlaying() { Stop(); }
    bool Started() const { return m_bStarted; }
    void Stop() {
        m_player.kill();
        m_player.waitForFinished(5000);
    }

private:
    CTempFolder m_folder;
    QProcess m_player;
    bool m_bStarted = false;
};

TEST(CSdlTalkCaptureSound, CapturesAt16kHzUntilStopped) {
    if (!HavePrivatePulseServer())
        GTEST_SKIP() << "no private PulseAudio server (PULSE_SERVER unset)";
    CTonePlaying player(3);
    ASSERT_TRUE(player.Started());

    CSampleRing ring(48000);
    CSdlTalkCapture mic;
    std::string error;
    ASSERT_TRUE(mic.Start(ring, error)) << error;
    EXPECT_EQ(mic.Rate(), 16000);
    std::vector<std::int16_t> got(48000);
    std::size_t n = 0;
    int peak = 0;
    for (int i = 0; i < 200 && (n < 3200 || peak < 2000); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const std::size_t now = ring.Pop(got.data() + n, got.size() - n);
        for (std::size_t k = n; k < n + now; ++k) peak = std::max(peak, std::abs(got[k]));
        n += now;
    }
    mic.Stop();
    player.Stop();
    EXPECT_GE(n, 3200u) << "a fifth of a second within four seconds";
    EXPECT_GE(peak, 2000) << "the tone heard";
    ring.Pop(got.data(), got.size());
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(ring.Pop(got.data(), got.size()), 0u) << "nothing once stopped";
    EXPECT_EQ(ring.Dropped(), 0u);
}

// What he hears of himself through the server: the monitor's ring, taken
// from by a loop at the contest output's pace, holds about a capture block.
TEST(CSdlTalkCaptureSound, TheMonitorHearsTheMicrophoneAboutABlockLate) {
    if (!HavePrivatePulseServer())
        GTEST_SKIP() << "no private PulseAudio server (PULSE_SERVER unset)";
    CTonePlaying player(4);
    ASSERT_TRUE(player.Started());

    CSampleRing ring(48000);
    CTalkMonitor monitor(CSdlTalkCapture::kRate, 11025, CSdlTalkCapture::kBlock);
    monitor.SetGain(1);
    ring.Tee(&monitor.Ring());
    CSdlTalkCapture mic;
    std::string error;
    ASSERT_TRUE(mic.Start(ring, error)) << error;
    // The loop's blocks, each when the output would want it, for three
    // seconds; counted from the first the server's sound is in (it begins to
    // flow a second or two after the device opens).
    std::vector<std::int16_t> block(64);
    double heldSum = 0;
    int counted = 0, sounding = 0;
    const int total = 3 * 11025 / 64;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < total; ++i) {
        std::this_thread::sleep_until(start +
                                      std::chrono::microseconds(i * 64 * 1000000LL / 11025));
        const std::size_t held = monitor.Ring().Held();
        std::fill(block.begin(), block.end(), std::int16_t{0});
        monitor.AddTo(block.data(), block.size());
        const bool heard = Rms(block, 0, block.size()) > 1000;
        if (counted == 0 && !heard) continue;
        ++counted;
        sounding += heard;
        heldSum += static_cast<double>(held);
        ring.Pop(block.data(), block.size());  // the recogniser's side, kept empty
    }
    mic.Stop();
    player.Stop();
    std::printf(
        "monitor: %.1f ms held on average, at most %zu samples (%.1f ms), %llu trimmed, "
        "%d of %d blocks sounding\n",
        counted ? heldSum / counted / 16 : 0.0, monitor.MostHeld(),
        static_cast<double>(monitor.MostHeld()) / 16,
        static_cast<unsigned long long>(monitor.Trimmed()), sounding, counted);
    ASSERT_GT(counted, 11025 / 64) << "a second of it at least";
    EXPECT_GE(sounding, counted * 95 / 100) << "gaps in his voice";
    EXPECT_LE(monitor.MostHeld(), 3u * CSdlTalkCapture::kBlock);
}

TEST(CSdlTalkCaptureSound, WithoutASoundServerSaysThereIsNoMicrophone) {
    CUnreachableSoundServer unreachable;
    CSampleRing ring(1000);
    CSdlTalkCapture mic;
    std::string error;
    EXPECT_FALSE(mic.Start(ring, error));
    EXPECT_FALSE(error.empty());
    mic.Stop();
}

}  // namespace
