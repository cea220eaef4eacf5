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
#include "voice/CSdlTalkCapture.h"

namespace {

TEST(CSdlTalkCaptureSound, CapturesAt16kHzUntilStopped) {
    if (!HavePrivatePulseServer())
        GTEST_SKIP() << "no private PulseAudio server (PULSE_SERVER unset)";
    CTempFolder folder;
    std::vector<std::int16_t> tone(3 * 16000);
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] = static_cast<std::int16_t>(8000 * std::sin(2 * M_PI * 440 * i / 16000.0));
    ASSERT_TRUE(WriteWaveFile(folder.File("tone.wav"), tone, 16000));
    QProcess player;
    player.start(QStringLiteral("paplay"), {QString::fromStdString(folder.File("tone.wav"))});
    ASSERT_TRUE(player.waitForStarted(5000));
    // A tone keeps the null sink, and with it its monitor, running as a
    // sound card's input runs.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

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
    player.kill();
    player.waitForFinished(5000);
    EXPECT_GE(n, 3200u) << "a fifth of a second within four seconds";
    EXPECT_GE(peak, 2000) << "the tone heard";
    ring.Pop(got.data(), got.size());
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(ring.Pop(got.data(), got.size()), 0u) << "nothing once stopped";
    EXPECT_EQ(ring.Dropped(), 0u);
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
