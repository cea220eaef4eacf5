// The recorder through the real sound server: a tone played into the private
// PulseAudio server's null sink is recorded from its monitor, saved as a call
// and played back.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "library/WaveReader.h"
#include "platform/Mci.h"
#include "recorder/MciCommands.h"
#include "support/EngineFixture.h"
#include "support/SoundCheck.h"
#include "support/WaveFiles.h"

namespace {

uint32_t U32(const WaveBytes& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint16_t U16(const WaveBytes& b, size_t at) {
    return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

// Plays a file on a device of its own, apart from the recorder's.
class CTonePlayer {
public:
    ~CTonePlayer() { Stop(); }
    MCIERROR Play(const std::string& path) {
        MCI_OPEN_PARMS open{};
        open.lpstrDeviceType = "waveaudio";
        open.lpstrElementName = path.c_str();
        if (MCIERROR e = mciSendCommandA(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT,
                                         reinterpret_cast<DWORD_PTR>(&open))) {
            return e;
        }
        m_id = open.wDeviceID;
        MCI_PLAY_PARMS play{};
        return mciSendCommandA(m_id, MCI_PLAY, MCI_FROM, reinterpret_cast<DWORD_PTR>(&play));
    }
    void Stop() {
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
    boxes.Clear();

    // Six seconds of 1000 Hz at 22050 Hz stereo: the server converts it down.
    std::vector<std::int16_t> tone;
    for (int i = 0; i < 6 * 22050; ++i) {
        const auto v = static_cast<std::int16_t>(10000 * std::sin(2 * M_PI * 1000.0 * i / 22050));
        tone.push_back(v);
        tone.push_back(v);
    }
    const std::string tonePath = folder.File("tone.tmp");
    ASSERT_TRUE(WriteWaveFile(tonePath, tone, 22050, 2));
    CTonePlayer player;
    ASSERT_EQ(player.Play(tonePath), 0u);
    QElapsedTimer clock;
    clock.start();
    PumpUntil([&] { return clock.elapsed() > 500; }, 2000);

    dlg.StartRecording();
    ASSERT_EQ(dlg.m_bRecording, 1);
    ASSERT_NE(g_nMciDevice, 0u) << (boxes.Texts().empty() ? "" : boxes.Texts()[0]);
    clock.restart();
    PumpUntil([&] { return clock.elapsed() >= 2000; }, 4000);
    clock.restart();
    dlg.StopRecording();
    RecordProperty("stop_ms", static_cast<int>(clock.elapsed()));
    player.Stop();
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Texts()[0];

    const WaveBytes bytes = ReadFileBytes(folder.File("tempwav.tmp"));
    ASSERT_GT(bytes.size(), 44u);
    EXPECT_EQ(std::memcmp(bytes.data(), "RIFF", 4), 0);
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
    const size_t middle = heard.size() / 4;
    EXPECT_NEAR(ZeroCrossingFrequency(heard, middle, heard.size() / 2, 11025), 1000.0, 10.0);
    EXPECT_GT(Rms(heard, middle, heard.size() / 2), 4000.0);

    dlg.m_comboCallName.SetWindowText("ab1cd");
    dlg.PressSave();
    dlg.ReleaseSave();
    const std::string saved = folder.File("AB1CD.WAV");
    short* samples = nullptr;
    unsigned byteCount = 0;
    ASSERT_EQ(ReadWaveFileQuiet(nullptr, saved.c_str(), &samples, &byteCount), 1);
    EXPECT_EQ(byteCount, heard.size() * 2);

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
    mciGetErrorStringA(MCIERR_WAVE_INPUTSUNSUITABLE, text, sizeof text);
    EXPECT_EQ(shown[0].text, text);
    EXPECT_EQ(g_nMciDevice, 0u);
    // The empty recording was still saved.
    EXPECT_EQ(ReadFileBytes(folder.File("tempwav.tmp")).size(), 44u);
    dlg.StopRecording();
    EXPECT_EQ(boxes.Boxes().size(), 1u);
}

}  // namespace
