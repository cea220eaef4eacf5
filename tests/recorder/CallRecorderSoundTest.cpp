// SPDX-License-Identifier: GPL-3.0-or-later
// The recorder through the real sound server: a tone played into the private
// PulseAudio server's null sink is recorded from its monitor, saved as a call
// and played back.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "library/WaveReader.h"
#include "platform/CMciWaveDevice.h"
#include "platform/Mci.h"
#include "recorder/MciCommands.h"
#include "support/EngineFixture.h"
#include "support/SoundCheck.h"
#include "support/TimingBounds.h"
#include "support/WaveFiles.h"

namespace {

// Runs the recorder against a real PulseAudio server, so that delays and rate conversion are the
// server's own. A tone player on a separate device feeds the null sink while the dialog, or a bare
// backend, captures its monitor; the dialog's takes are then judged by the bytes of the saved WAVE
// file. StopRecording only begins the end of a take: g_nMciDevice returns to 0 once the file is
// complete, so the tests pump events until then before they read it. One test takes the server
// away and checks how the failure is reported.
uint32_t U32(const WaveBytes& b, size_t at) {
    // The top byte is widened before its shift, as a value of 128 or more would otherwise reach
    // the sign bit of an int. The caller makes sure that four bytes are there.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint16_t U16(const WaveBytes& b, size_t at) {
    return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

// Plays a file on a device of its own, apart from the recorder's.
class CTonePlayer {
public:
    // Closes the device also when a failed ASSERT leaves the test early.
    ~CTonePlayer() { Stop(); }
    // Returns 0 or the first MCI error. The play command carries no wait flag, so the call returns
    // while the tone sounds. One id is kept, so call Stop before playing again.
    MCIERROR Play(const std::string& path) {
        MCI_OPEN_PARMS open{};
        open.lpstrDeviceType = "waveaudio";
        open.lpstrElementName = path.c_str();
        if (MCIERROR e = mciSendCommandA(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT,
                                         reinterpret_cast<DWORD_PTR>(&open))) {
            return e;
        }
        // Stored before the play command, so that Stop closes the device even if playing fails.
        m_id = open.wDeviceID;
        MCI_PLAY_PARMS play{};
        return mciSendCommandA(m_id, MCI_PLAY, MCI_FROM, reinterpret_cast<DWORD_PTR>(&play));
    }
    void Stop() {
        // The zero check lets the destructor run after an explicit Stop without closing twice.
        if (m_id != 0) mciSendCommandA(m_id, MCI_CLOSE, MCI_WAIT, 0);
        m_id = 0;
    }

private:
    MCIDEVICEID m_id = 0;
};

TEST(CallRecorderSound, ToneRecordedFromTheMonitorIsSavedAsACallAndPlaysToItsEnd) {
    if (!HavePrivatePulseServer())
        GTEST_SKIP() << "no private PulseAudio server (PULSE_SERVER unset)";
    CTempFolder folder;
    CMessageBoxRecorder boxes;
    CTrainerDlg dlg;
    dlg.m_callFolderOverride = folder.Path();
    dlg.Create();
    // Drops whatever was shown while the dialog was created, so later checks count only the
    // recorder's boxes.
    boxes.Clear();

    // Six seconds of 1000 Hz at 22050 Hz stereo: the server converts it down.
    std::vector<std::int16_t> tone;
    for (int i = 0; i < 6 * 22050; ++i) {
        const auto v = static_cast<std::int16_t>(10000 * std::sin(2 * M_PI * 1000.0 * i / 22050));
        // Pushed twice, once for each channel of the interleaved stereo frame.
        tone.push_back(v);
        tone.push_back(v);
    }
    const std::string tonePath = folder.File("tone.tmp");
    ASSERT_TRUE(WriteWaveFile(tonePath, tone, 22050, 2));
    CTonePlayer player;
    ASSERT_EQ(player.Play(tonePath), 0u);
    QElapsedTimer clock;
    clock.start();
    // Lets the tone get through to the monitor before the recording starts, or the take would open
    // with silence.
    PumpUntil([&] { return clock.elapsed() > 500; }, 2000);

    dlg.StartRecording();
    ASSERT_EQ(dlg.m_bRecording, 1);
    ASSERT_NE(g_nMciDevice, 0u) << (boxes.Texts().empty() ? "" : boxes.Texts()[0]);
    clock.restart();
    PumpUntil([&] { return clock.elapsed() >= 2000; }, 4000);
    clock.restart();
    dlg.StopRecording();
    RecordProperty("stop_ms", static_cast<int>(clock.elapsed()));
    // The stop must not wait for the server to hand over the rest of the sound; the file is
    // finished while events are pumped below.
    EXPECT_LT(clock.elapsed(), 150);
    ASSERT_TRUE(PumpUntil([&] { return g_nMciDevice == 0; }, 5000));
    // The clock was not restarted after the stop, so this time includes it.
    RecordProperty("release_to_file_ms", static_cast<int>(clock.elapsed()));
    player.Stop();
    // The message is evaluated only when the check fails, and then there is a first box to read.
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Texts()[0];

    const WaveBytes bytes = ReadFileBytes(folder.File("tempwav.tmp"));
    ASSERT_GT(bytes.size(), 44u);
    EXPECT_EQ(std::memcmp(bytes.data(), "RIFF", 4), 0);
    // The fields follow the 44-byte PCM header: format 1, one channel, the rate, 16 bits, and a
    // data size equal to all that follows the header.
    EXPECT_EQ(U16(bytes, 20), 1);
    EXPECT_EQ(U16(bytes, 22), 1);
    EXPECT_EQ(U32(bytes, 24), 11025u);
    EXPECT_EQ(U16(bytes, 34), 16);
    EXPECT_EQ(U32(bytes, 40), bytes.size() - 44);
    std::vector<std::int16_t> heard((bytes.size() - 44) / 2);
    std::memcpy(heard.data(), bytes.data() + 44, heard.size() * 2);
    const double seconds = heard.size() / 11025.0;
    EXPECT_GT(seconds, 1.7);
    EXPECT_LT(seconds, 2.2);
    RecordProperty("recorded_ms", static_cast<int>(seconds * 1000));
    // Begins a quarter of the way in, which keeps the start of the take out of the pitch and level
    // checks.
    const size_t middle = heard.size() / 4;
    EXPECT_NEAR(ZeroCrossingFrequency(heard, middle, heard.size() / 2, 11025), 1000.0, 10.0);
    // A sine of amplitude 10000 has an RMS of about 7071, so 4000 allows for some loss but not for
    // silence or gaps over much of the take.
    EXPECT_GT(Rms(heard, middle, heard.size() / 2), 4000.0);

    dlg.m_comboCallName.SetWindowText("ab1cd");
    dlg.PressSave();
    dlg.ReleaseSave();
    const std::string saved = folder.File("AB1CD.WAV");
    short* samples = nullptr;
    unsigned byteCount = 0;
    ASSERT_EQ(ReadWaveFileQuiet(nullptr, saved.c_str(), &samples, &byteCount), 1);
    // The saved call must hold every sample of the take, at two bytes each.
    EXPECT_EQ(byteCount, heard.size() * 2);

    // Saving left the final file name in the field, and that name is what playback now looks up.
    ASSERT_EQ(dlg.m_comboCallName.GetWindowText(), "AB1CD.WAV");
    dlg.StartPlayback();
    ASSERT_EQ(dlg.m_bPlaying, 1);
    EXPECT_EQ(dlg.ButtonIcon(IDC_PLAY), IDI_PLAY_ON);
    clock.restart();
    ASSERT_TRUE(PumpUntil([&] { return dlg.m_bPlaying == 0; }, 8000));
    RecordProperty("playback_ms", static_cast<int>(clock.elapsed()));
    // The notice comes when the file has been played, not before.
    EXPECT_GT(clock.elapsed(), static_cast<qint64>(seconds * 1000) - 200);
    EXPECT_EQ(dlg.ButtonIcon(IDC_PLAY), IDI_PLAY);
    EXPECT_EQ(g_nMciDevice, 0u);
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST(CallRecorderSound, NoSoundServerFailsTheRecordCommandWithOneBox) {
    // Declared first, so that it is in force before the dialog exists and is destroyed after it.
    CUnreachableSoundServer noServer;
    CTempFolder folder;
    CMessageBoxRecorder boxes;
    CTrainerDlg dlg;
    dlg.m_callFolderOverride = folder.Path();
    dlg.Create();
    boxes.Clear();
    dlg.StartRecording();
    const std::vector<MessageBoxRecord> shown = boxes.Boxes();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "MultiMedia I/O Error");
    char text[256];
    // The expected text is looked up from the error code, so the check does not depend on its
    // wording.
    mciGetErrorStringA(MCIERR_WAVE_INPUTSUNSUITABLE, text, sizeof text);
    EXPECT_EQ(shown[0].text, text);
    EXPECT_EQ(g_nMciDevice, 0u);
    // The empty recording was still saved.
    EXPECT_EQ(ReadFileBytes(folder.File("tempwav.tmp")).size(), 44u);
    dlg.StopRecording();
    // Releasing the button after the failed start must not report the error again.
    EXPECT_EQ(boxes.Boxes().size(), 1u);
}

// The first captured sound reaches the program soon after the press.
class CTimedStream : public CMciStream {
public:
    void Captured(const std::int16_t*, size_t count) override {
        // fetch_add returns the total before this block, so 0 marks the first one.
        if (m_nSamples.fetch_add(static_cast<long>(count)) == 0) {
            // The time is written before the atomic flag is set, so a thread that sees the flag
            // also sees the finished time. Swapping the two lines would be a data race.
            m_first = std::chrono::steady_clock::now();
            m_bFirst = true;
        }
    }
    // This stream only captures, so it offers no samples to play.
    size_t Render(std::int16_t*, size_t) override { return 0; }
    bool HasFirst() const { return m_bFirst; }
    // Call only after HasFirst has returned true.
    std::chrono::steady_clock::time_point First() const { return m_first; }

private:
    std::atomic<long> m_nSamples{0};
    std::atomic<bool> m_bFirst{false};
    std::chrono::steady_clock::time_point m_first;
};

TEST(CallRecorderSound, TheFirstCapturedSoundArrivesSoonAfterThePress) {
    if (!HavePrivatePulseServer())
        GTEST_SKIP() << "no private PulseAudio server (PULSE_SERVER unset)";
    // A tone keeps the null sink, and with it its monitor, running as a sound
    // card's input runs.
    CTempFolder folder;
    std::vector<std::int16_t> tone(10 * 11025);
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = static_cast<std::int16_t>(8000 * std::sin(2 * M_PI * 440.0 * i / 11025));
    ASSERT_TRUE(WriteWaveFile(folder.File("tone.tmp"), tone));
    CTonePlayer player;
    ASSERT_EQ(player.Play(folder.File("tone.tmp")), 0u);
    // A plain sleep is enough here, as no dialog needs its events pumped.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 1;
    format.nSamplesPerSec = 11025;
    // One channel of 16 bits makes 2 bytes a frame, and 11025 frames make 22050 bytes a second;
    // these fields must agree with one another.
    format.nBlockAlign = 2;
    format.nAvgBytesPerSec = 22050;
    format.wBitsPerSample = 16;
    std::vector<double> latencies;
    for (int run = 0; run < 10; ++run) {
        // A new backend for each run, so that every latency includes starting the capture afresh.
        std::unique_ptr<CMciBackend> backend = MakeSdlMciBackend();
        CTimedStream stream;
        const auto pressed = std::chrono::steady_clock::now();
        ASSERT_EQ(backend->StartCapture(format, &stream), 0u);
        // Polls each millisecond and gives up after three seconds, so a silent server fails the
        // test instead of hanging it.
        while (!stream.HasFirst() &&
               std::chrono::steady_clock::now() - pressed < std::chrono::seconds(3))
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(stream.HasFirst()) << run;
        latencies.push_back(
            std::chrono::duration<double, std::milli>(stream.First() - pressed).count());
        // The stream is destroyed before the backend at the end of the pass, so capturing has to
        // end first.
        backend->Stop();
    }
    std::sort(latencies.begin(), latencies.end());
    // With ten sorted runs, index 5 is the upper of the two middle values.
    RecordProperty("first_sample_median_ms", static_cast<int>(latencies[latencies.size() / 2]));
    RecordProperty("first_sample_max_ms", static_cast<int>(latencies.back()));
    std::printf("first captured sound: median %.0f ms, worst %.0f ms after the press\n",
                latencies[latencies.size() / 2], latencies.back());
    // The gate: most captures start well within a second.
    EXPECT_LT(latencies[latencies.size() / 2], TimingBound(300.0, 100.0));
}

// Quick takes through the window: the stop never holds the dialog's thread
// for long, every take comes out whole, however late the server hands its
// sound over (an idle null sink's monitor starts seconds late).
TEST(CallRecorderSound, QuickTakesAreWholeAndTheStopHandsTheWindowBack) {
    if (!HavePrivatePulseServer())
        GTEST_SKIP() << "no private PulseAudio server (PULSE_SERVER unset)";
    CTempFolder folder;
    CMessageBoxRecorder boxes;
    CTrainerDlg dlg;
    dlg.m_callFolderOverride = folder.Path();
    dlg.Create();
    boxes.Clear();
    const std::string temp = folder.File("tempwav.tmp");
    qint64 longestStop = 0;
    qint64 longestComplete = 0;
    const double slack = TimingBound(150.0, 60.0);
    double longestOff = 0;
    for (int take = 0; take < 12; ++take) {
        SCOPED_TRACE(take);
        // Cycles through 150, 200, 250 and 300 ms, so twelve takes use each length three times.
        const int holdMs = 150 + 50 * (take % 4);
        QElapsedTimer clock;
        clock.start();
        dlg.StartRecording();
        ASSERT_NE(g_nMciDevice, 0u);
        PumpUntil([&] { return clock.elapsed() >= holdMs; }, 2000);
        // The real hold is measured because pumping may overrun the planned time; the take's
        // length is compared with this.
        const qint64 held = clock.elapsed();
        clock.restart();
        dlg.StopRecording();
        const qint64 stopMs = clock.elapsed();
        longestStop = std::max(longestStop, stopMs);
        ASSERT_TRUE(PumpUntil([&] { return g_nMciDevice == 0; }, 6000));
        // Counted from the release, as the clock was restarted just before the stop.
        longestComplete = std::max(longestComplete, clock.elapsed());
        const WaveBytes bytes = ReadFileBytes(temp);
        ASSERT_GE(bytes.size(), 44u);
        // Two bytes a sample at 11025 a second: 4410 bytes after the header are 2205 samples, or
        // 0.2 s.
        const double seconds = (bytes.size() - 44) / 2 / 11025.0;
        // A take that lost its start to a late server is short by seconds.
        EXPECT_GT(seconds * 1000, held - slack);
        EXPECT_LT(seconds * 1000, held + slack);
        longestOff = std::max(longestOff, std::abs(seconds * 1000 - held));
    }
    RecordProperty("longest_stop_ms", static_cast<int>(longestStop));
    RecordProperty("longest_release_to_file_ms", static_cast<int>(longestComplete));
    std::printf("12 takes: at most %.0f ms off their hold, longest stop %lld ms\n", longestOff,
                static_cast<long long>(longestStop));
    // The gate: the stop hands the window back within a second.
    EXPECT_LT(longestStop, TimingBound(1000, 150));

    // Taps in quick succession, each press before the last take is complete:
    // neither press nor release holds the window, and the last take is whole.
    qint64 longestCall = 0;
    qint64 lastHeld = 0;
    for (int tap = 0; tap < 6; ++tap) {
        QElapsedTimer clock;
        clock.start();
        dlg.StartRecording();
        longestCall = std::max(longestCall, clock.elapsed());
        ASSERT_EQ(dlg.m_bRecording, 1);
        PumpUntil([&] { return clock.elapsed() >= 200; }, 2000);
        // Overwritten by each tap, so after the loop it is the hold of the last one, whose take
        // the file must contain.
        lastHeld = clock.elapsed();
        clock.restart();
        dlg.StopRecording();
        longestCall = std::max(longestCall, clock.elapsed());
        // Pumps for a fixed time and does not wait for the device to close, so the next press can
        // meet a take still coming in.
        PumpUntil([&] { return clock.elapsed() >= 100; }, 2000);
    }
    RecordProperty("longest_tap_call_ms", static_cast<int>(longestCall));
    std::printf("6 taps: longest call %lld ms\n", static_cast<long long>(longestCall));
    EXPECT_LT(longestCall, TimingBound(1000, 150));
    ASSERT_TRUE(PumpUntil([&] { return g_nMciDevice == 0; }, 6000));
    const WaveBytes last = ReadFileBytes(temp);
    ASSERT_GE(last.size(), 44u);
    // 11.025 samples make a millisecond, so 2205 samples give 200 ms.
    const double lastMs = (last.size() - 44) / 2 / 11.025;
    EXPECT_GT(lastMs, lastHeld - slack);
    EXPECT_LT(lastMs, lastHeld + slack);
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Texts()[0];
}

}  // namespace
