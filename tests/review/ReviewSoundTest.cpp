// SPDX-License-Identifier: GPL-3.0-or-later
// Real use: a call of a finished run played again through the private sound
// server, recorded from its monitor and compared with the call as made.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <chrono>
#include <cmath>
#include <thread>

#include "library/WaveReader.h"
#include "platform/CManualWaveOut.h"
#include "review/CRunReviewer.h"
#include "support/EngineFixture.h"
#include "support/SoundCheck.h"
#include "support/WaveFiles.h"

namespace {

// The normalised correlation of b against a at the best lag in 0..maxLag.
double BestCorrelation(const std::vector<std::int16_t>& heard, long from,
                       const std::vector<std::int16_t>& call, long maxLag) {
    // Starting from 0, a waveform that matches only when inverted scores 0.
    double best = 0;
    // Lags run to both sides of from: a maxLag of 400 tries 801 positions, about 36 ms each way at
    // 11025 samples a second.
    for (long lag = -maxLag; lag <= maxLag; ++lag) {
        double ab = 0, aa = 0, bb = 0;
        for (size_t i = 0; i < call.size(); ++i) {
            const long at = from + lag + static_cast<long>(i);
            // Positions outside the recording add to none of the three sums, so the result is
            // normalised over the overlap alone.
            if (at < 0 || at >= static_cast<long>(heard.size())) continue;
            ab += double(heard[at]) * call[i];
            aa += double(heard[at]) * heard[at];
            bb += double(call[i]) * call[i];
        }
        // Silence on either side would divide by zero. The quotient does not depend on loudness: a
        // perfect copy at half level still gives 1.
        if (aa > 0 && bb > 0) best = std::max(best, ab / std::sqrt(aa * bb));
    }
    return best;
}

TEST(ReviewSound, AReviewedCallIsHeardThroughTheServerAsItWasMade) {
    if (!HavePrivatePulseServer())
        GTEST_SKIP() << "no private PulseAudio server (PULSE_SERVER unset)";
    CTempFolder folder;
    for (int i = 0; i < 3; ++i) {
        std::vector<std::int16_t> call(6000 + 2000 * i);
        // Every call has its own tone under a slow swell that starts from zero, so its first loud
        // sample comes somewhat after its first sample.
        for (size_t k = 0; k < call.size(); ++k)
            call[k] = static_cast<std::int16_t>(12000 * std::sin(k * (0.11 + 0.05 * i)) *
                                                std::sin(k * 0.0015));
        ASSERT_TRUE(WriteWaveFile(folder.File("s" + std::to_string(i) + "nd.wav"), call));
    }
    // The recording and the expected samples are declared outside the block because they are
    // compared after the dialog and its engine are gone.
    CMonitorRecording monitor;
    CRunReviewer* reviewer = nullptr;
    std::vector<std::int16_t> made;
    {
        CManualWaveOut device;
        CEngineFixture fx;
        CTrainerDlg& dlg = *fx.dlg;
        std::snprintf(dlg.m_szCallPattern, sizeof dlg.m_szCallPattern, "%s/*.wav",
                      folder.Path().c_str());
        reviewer = AttachRunReview(dlg);
        dlg.m_nStations = 2;
        dlg.m_bQsb = 0;  // a steady level, for a clean comparison
        dlg.UpdateData(FALSE);
        dlg.StartPileup();
        for (int i = 0; i < 4000; ++i) {
            PumpEvents();
            device.Step(1);
            if (i % 16 == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        dlg.StopPileup();
        PumpEvents();
        // The record is read only after the producers have finished.
        dlg.WaitForProducers();
        const CRunRecord& run = reviewer->Review().Record();
        // Sound number 2 is used below, so at least three must have begun.
        ASSERT_GE(run.Sounds().size(), 3u);
        CSoundRegenerator again(ReadCallSamples);
        std::string error;
        // The reference is made by a separate regenerator, not taken from what the reviewer plays.
        ASSERT_TRUE(again.Regenerate(run, 2, made, error)) << error;

        // Recording begins before playback, so the start of the call is not lost.
        ASSERT_TRUE(monitor.Start());
        ASSERT_TRUE(reviewer->Play(2, false, error)) << error;
        // The length of the call plus 1.5 seconds for delay: 11025 samples would give 2.5 seconds.
        const double seconds = made.size() / 11025.0 + 1.5;
        ASSERT_TRUE(PumpUntil([&] { return monitor.Elapsed() > seconds; }, 20000));
        reviewer->StopPlaying();
    }
    const std::vector<std::int16_t> heard = monitor.Stop();
    // The search skips the recording's lead, converted from seconds to samples.
    const long from =
        FirstLoudSample(heard, 1500, static_cast<size_t>(monitor.LeadSeconds() * 11025));
    ASSERT_GE(from, 0) << "nothing heard";
    // The call made again, and not just any sound: its waveform, as made.
    const long first = FirstLoudSample(made, 1500);
    ASSERT_GE(first, 0);
    // from marks the first loud sample, not the start of the call. If the call turns loud at
    // sample 300 and is heard loud at 9000, it began near 8700; the lag of up to 400 absorbs the
    // error of that estimate.
    EXPECT_GT(BestCorrelation(heard, from - first, made, 400), 0.9);
    // Correlation ignores level, so loudness is checked apart: from the first loud sample on, the
    // recording must have more than half the RMS of the call as made.
    EXPECT_GT(
        Rms(heard, static_cast<size_t>(from), made.size() - static_cast<size_t>(first)),
        0.5 * Rms(made, static_cast<size_t>(first), made.size() - static_cast<size_t>(first)));
}

}  // namespace
