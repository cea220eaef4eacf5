// SPDX-License-Identifier: GPL-3.0-or-later
// Record, play, save and delete on the test device, through the dialog's
// operations and its MM_MCINOTIFY handling.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/CMciTestDevice.h"
#include "platform/MessageBox.h"
#include "recorder/MciCommands.h"
#include "res/StringTable.h"
#include "support/FifoWatchdog.h"
#include "support/WaveFiles.h"
#include "ui/CTrainerDlg.h"

namespace {

namespace fs = std::filesystem;

// The 16-bit samples of a WAVE file written by the recorder (44-byte header).
std::vector<std::int16_t> SamplesOf(const std::string& path) {
    const WaveBytes bytes = ReadFileBytes(path);
    std::vector<std::int16_t> samples;
    for (size_t i = 44; i + 1 < bytes.size(); i += 2) {
        samples.push_back(static_cast<std::int16_t>(bytes[i] | (bytes[i + 1] << 8)));
    }
    return samples;
}

std::vector<std::int16_t> Signal() {
    std::vector<std::int16_t> s(1000);
    for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<std::int16_t>(i * 13 - 6500);
    return s;
}

class CallRecorderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(m_root.Path().empty());
        m_calls = m_root.Path() + "/calls/";
        ASSERT_TRUE(fs::create_directory(m_calls));
        m_dlg = std::make_unique<CTrainerDlg>();
        m_dlg->m_callFolderOverride = m_calls;
        m_dlg->Create();
        ASSERT_EQ(std::string(m_dlg->m_szCallPattern), m_calls + "*.wav");
        m_dlg->show();
        QApplication::setActiveWindow(m_dlg.get());
        m_device.SetSignal(Signal());
        m_boxes.Clear();
    }

    void TearDown() override {
        if (g_nMciDevice != 0) {
            mciSendCommandA(g_nMciDevice, MCI_CLOSE, MCI_WAIT, 0);
            g_nMciDevice = 0;
        }
        m_dlg->m_bRunning = 0;
        m_dlg.reset();
        EXPECT_EQ(m_device.OpenDevices(), 0);
    }

    CTrainerDlg& Dlg() { return *m_dlg; }
    std::string Call(const std::string& name) const { return m_calls + name; }
    std::string Temp() const { return Call("tempwav.tmp"); }

    void SetField(const std::string& text) { m_dlg->m_comboCallName.SetWindowText(text); }
    std::string Field() const { return m_dlg->m_comboCallName.GetWindowText(); }
    std::vector<std::string> List() const {
        std::vector<std::string> items;
        for (int i = 0; i < m_dlg->m_comboCallName.GetCount(); ++i) {
            items.push_back(m_dlg->m_comboCallName.GetLBText(i));
        }
        return items;
    }
    bool FieldHasFocus() const {
        QWidget* focus = QApplication::focusWidget();
        return focus && (focus == m_dlg->m_comboCallName.Control() ||
                         m_dlg->m_comboCallName.Control()->isAncestorOf(focus));
    }
    void Pump() { QCoreApplication::sendPostedEvents(); }

    void Record(DWORD ms) {
        Dlg().StartRecording();
        m_device.Advance(ms);
        Dlg().StopRecording();
        Pump();
    }

    CMessageBoxRecorder m_boxes;
    CMciTestDevice m_device;
    CTempFolder m_root;
    std::string m_calls;
    std::unique_ptr<CTrainerDlg> m_dlg;
};

TEST_F(CallRecorderTest, RecordReleasedAfterThreeSecondsSavesThemToTheTemporaryFile) {
    SetField("old text");
    Dlg().StartRecording();
    EXPECT_EQ(Dlg().m_bRecording, 1);
    EXPECT_EQ(Dlg().ButtonIcon(IDC_RECORD), IDI_RECORD_ON);
    EXPECT_EQ(Dlg().ButtonIcon(IDC_STOP), IDI_STOP);
    EXPECT_EQ(Dlg().ButtonIcon(IDC_SAVE), IDI_SAVE);
    EXPECT_NE(g_nMciDevice, 0u);
    m_device.Advance(3000);
    Dlg().StopRecording();

    EXPECT_EQ(Dlg().m_bRecording, 0);
    EXPECT_EQ(Dlg().ButtonIcon(IDC_RECORD), IDI_RECORD);
    EXPECT_EQ(g_nMciDevice, 0u);
    const std::vector<std::int16_t> samples = SamplesOf(Temp());
    ASSERT_EQ(samples.size(), 33075u);
    EXPECT_EQ(samples[0], Signal()[0]);
    EXPECT_EQ(samples[33074], Signal()[33074 % 1000]);
    EXPECT_EQ(Field(), "");
    EXPECT_TRUE(FieldHasFocus());
    EXPECT_TRUE(m_boxes.Boxes().empty());
}

TEST_F(CallRecorderTest, RecordHeldTwelveSecondsEndsAtTenAndTheReleaseOnlyRestoresTheIcon) {
    Dlg().StartRecording();
    m_device.Advance(12000);
    EXPECT_EQ(Dlg().m_bRecording, 1);  // the notice is still on its way
    Pump();
    EXPECT_EQ(Dlg().m_bRecording, 0);
    EXPECT_EQ(Dlg().ButtonIcon(IDC_RECORD), IDI_RECORD);
    EXPECT_EQ(g_nMciDevice, 0u);
    EXPECT_EQ(SamplesOf(Temp()).size(), 110250u);

    SetField("K1ABC");
    const auto written = fs::last_write_time(Temp());
    Dlg().StopRecording();
    EXPECT_EQ(Dlg().ButtonIcon(IDC_RECORD), IDI_RECORD);
    EXPECT_EQ(Field(), "K1ABC");
    EXPECT_EQ(fs::last_write_time(Temp()), written);
    EXPECT_EQ(SamplesOf(Temp()).size(), 110250u);
    EXPECT_TRUE(m_boxes.Boxes().empty());
}

TEST_F(CallRecorderTest, PlayWithAnEmptyFieldPlaysTheLatestRecordingUntilItIsSaved) {
    Record(500);
    SetField("  ");
    Dlg().StartPlayback();
    EXPECT_EQ(Dlg().ButtonIcon(IDC_PLAY), IDI_PLAY_ON);
    EXPECT_EQ(m_device.Played(), SamplesOf(Temp()));
    Pump();  // the end notice
    EXPECT_EQ(Dlg().m_bPlaying, 0);
    EXPECT_EQ(Dlg().ButtonIcon(IDC_PLAY), IDI_PLAY);
    EXPECT_EQ(g_nMciDevice, 0u);

    SetField("ab1cd");
    Dlg().PressSave();
    Dlg().ReleaseSave();
    SetField("");
    Dlg().StartPlayback();
    EXPECT_EQ(Dlg().m_bPlaying, 0);
    EXPECT_EQ(Dlg().ButtonIcon(IDC_PLAY), IDI_PLAY);
    EXPECT_EQ(m_device.PlayCount(), 1);
    EXPECT_TRUE(m_boxes.Boxes().empty());
}

TEST_F(CallRecorderTest, RecordDuringAPlaybackStopsThePlaybackFirst) {
    ASSERT_TRUE(WriteWaveFile(Call("K1ABC.WAV"), std::vector<std::int16_t>(11025, 500)));
    SetField("k1abc");
    Dlg().StartPlayback();  // its end notice waits in the queue
    ASSERT_EQ(Dlg().m_bPlaying, 1);
    const MCIDEVICEID playing = g_nMciDevice;
    Dlg().StartRecording();
    EXPECT_EQ(Dlg().m_bPlaying, 0);
    EXPECT_EQ(Dlg().ButtonIcon(IDC_PLAY), IDI_PLAY);
    EXPECT_EQ(Dlg().m_bRecording, 1);
    EXPECT_NE(g_nMciDevice, playing);
    EXPECT_TRUE(m_device.IsCapturing());
    EXPECT_EQ(m_device.OpenDevices(), 1);
}

TEST_F(CallRecorderTest, PlaybackIsRefusedWhileRecordingSoTheRecordingKeepsItsDevice) {
    ASSERT_TRUE(WriteWaveFile(Call("K1ABC.WAV"), std::vector<std::int16_t>(100, 1)));
    Dlg().StartRecording();
    const MCIDEVICEID recording = g_nMciDevice;
    SetField("K1ABC");
    Dlg().StartPlayback();
    EXPECT_EQ(Dlg().m_bPlaying, 0);
    EXPECT_EQ(Dlg().ButtonIcon(IDC_PLAY), IDI_PLAY);
    EXPECT_EQ(g_nMciDevice, recording);
    EXPECT_EQ(m_device.PlayCount(), 0);
    // A second start while recording does not open another device either.
    Dlg().StartRecording();
    EXPECT_EQ(g_nMciDevice, recording);
    EXPECT_EQ(m_device.OpenDevices(), 1);
    m_device.Advance(1000);
    Dlg().StopRecording();
    EXPECT_EQ(SamplesOf(Temp()).size(), 11025u);
}

// Saving under a typed name: the file, the field and the list afterwards.
TEST_F(CallRecorderTest, SaveNamesTheRecordingInCapitalsAndShowsIt) {
    struct Case {
        const char* name;
        std::vector<std::string> existing;  // files in the call folder first
        const char* typed;
        const char* file;  // on disk afterwards, holding the recording
        const char* field;
        std::vector<std::string> list;
    };
    const Case cases[] = {
        {"new name", {"W1AW.WAV"}, " ab1cd ", "AB1CD.WAV", "AB1CD.WAV", {"AB1CD.WAV", "W1AW.WAV"}},
        {"with extension", {}, "ab1cd.wav", "AB1CD.WAV", "AB1CD.WAV", {"AB1CD.WAV"}},
        {"over an old file", {"AB1CD.WAV"}, "ab1cd", "AB1CD.WAV", "AB1CD.WAV", {"AB1CD.WAV"}},
        // The file in other capitals is the call meant: replaced by the take,
        // which has its name in capitals, and not doubled.
        {"listed in other capitals",
         {"ab1cd.wav", "W1AW.WAV"},
         "AB1CD",
         "AB1CD.WAV",
         "AB1CD.WAV",
         {"AB1CD.WAV", "W1AW.WAV"}},
        {"short name", {}, "K", "K.WAV", "K.WAV", {"K.WAV"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& entry : fs::directory_iterator(m_calls)) fs::remove(entry.path());
        for (const std::string& name : c.existing) {
            ASSERT_TRUE(WriteWaveFile(Call(name), std::vector<std::int16_t>(7, 7)));
        }
        Dlg().FillCallNameList();
        Record(200);
        const std::vector<std::int16_t> recorded = SamplesOf(Temp());
        ASSERT_EQ(recorded.size(), 2205u);

        SetField(c.typed);
        Dlg().PressSave();
        EXPECT_EQ(Dlg().ButtonIcon(IDC_SAVE), IDI_SAVE_ON);
        EXPECT_EQ(SamplesOf(Call(c.file)), recorded);
        EXPECT_FALSE(fs::exists(Temp()));
        EXPECT_EQ(Field(), c.field);
        EXPECT_EQ(List(), c.list);
        size_t files = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(m_calls)) ++files;
        EXPECT_EQ(files, c.list.size());
        Dlg().ReleaseSave();
        EXPECT_EQ(Dlg().ButtonIcon(IDC_SAVE), IDI_SAVE);
        EXPECT_EQ(Dlg().m_bSaving, 0);
        EXPECT_TRUE(FieldHasFocus());
    }
    EXPECT_TRUE(m_boxes.Boxes().empty());
}

TEST_F(CallRecorderTest, SaveWithNothingToSaveOrNoNameTouchesNoFile) {
    // Nothing recorded: Save does not even take its held look.
    SetField("AB1CD");
    Dlg().PressSave();
    EXPECT_EQ(Dlg().m_bSaving, 0);
    EXPECT_EQ(Dlg().ButtonIcon(IDC_SAVE), IDI_SAVE);

    Record(100);
    SetField("   ");
    Dlg().PressSave();
    EXPECT_EQ(Dlg().m_bSaving, 0);
    EXPECT_EQ(Dlg().ButtonIcon(IDC_SAVE), IDI_SAVE);
    EXPECT_EQ(SamplesOf(Temp()).size(), 1102u);
    EXPECT_EQ(List(), std::vector<std::string>{});
}

TEST_F(CallRecorderTest, DeleteRemovesOnlyTheFileNamedExactlyAndAlwaysRebuildsTheList) {
    ASSERT_TRUE(WriteWaveFile(Call("AB1CD.WAV"), {1, 2, 3}));
    ASSERT_TRUE(fs::create_directory(Call("SUB")));
    Dlg().FillCallNameList();
    ASSERT_TRUE(WriteWaveFile(Call("LATE.WAV"), {1}));  // not listed yet

    struct Step {
        const char* typed;
        bool removesAb1cd;
    };
    const Step steps[] = {{"ab1cd", false}, {"", false}, {"sub", false}, {" ab1cd.wav ", true}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.typed);
        SetField(s.typed);
        Dlg().PressDelete();
        if (std::string(s.typed).empty()) {
            EXPECT_EQ(Dlg().m_bDeleting, 0);  // released at once
        } else {
            EXPECT_EQ(Dlg().m_bDeleting, 1);
            EXPECT_EQ(Dlg().ButtonIcon(IDC_DELETE), IDI_DELETE_ON);
            Dlg().ReleaseDelete();
        }
        EXPECT_EQ(Dlg().m_bDeleting, 0);
        EXPECT_EQ(Dlg().ButtonIcon(IDC_DELETE), IDI_DELETE);
        EXPECT_EQ(Field(), "");
        EXPECT_EQ(fs::exists(Call("AB1CD.WAV")), !s.removesAb1cd);
        EXPECT_TRUE(fs::is_directory(Call("SUB")));
        const std::vector<std::string> expected =
            s.removesAb1cd ? std::vector<std::string>{"LATE.WAV"}
                           : std::vector<std::string>{"AB1CD.WAV", "LATE.WAV"};
        EXPECT_EQ(List(), expected);
    }
}

TEST_F(CallRecorderTest, DuringAPileupPlayAndRecordRefuseWhileSaveAndDeleteWork) {
    ASSERT_TRUE(WriteWaveFile(Call("K1ABC.WAV"), {1, 2}));
    Record(100);
    Dlg().m_bRunning = 1;
    SetField("K1ABC");
    Dlg().StartPlayback();
    Dlg().StartRecording();
    EXPECT_EQ(Dlg().m_bPlaying, 0);
    EXPECT_EQ(Dlg().m_bRecording, 0);
    EXPECT_EQ(Dlg().ButtonIcon(IDC_PLAY), IDI_PLAY);
    EXPECT_EQ(Dlg().ButtonIcon(IDC_RECORD), IDI_RECORD);
    EXPECT_EQ(m_device.OpenDevices(), 0);
    EXPECT_EQ(m_device.PlayCount(), 0);

    SetField("w1aw");
    Dlg().PressSave();
    Dlg().ReleaseSave();
    EXPECT_EQ(SamplesOf(Call("W1AW.WAV")).size(), 1102u);
    SetField("K1ABC.WAV");
    Dlg().PressDelete();
    Dlg().ReleaseDelete();
    EXPECT_FALSE(fs::exists(Call("K1ABC.WAV")));
    Dlg().m_bRunning = 0;
}

TEST_F(CallRecorderTest, AFailingRecordCommandShowsOneBoxAndStillSavesAndCloses) {
    ASSERT_TRUE(WriteWaveFile(Temp(), std::vector<std::int16_t>(5000, 9)));
    m_device.FailCommand(MCI_RECORD, MCIERR_WAVE_INPUTSUNSUITABLE);
    Dlg().StartRecording();
    const std::vector<MessageBoxRecord> boxes = m_boxes.Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "MultiMedia I/O Error");
    char text[256];
    mciGetErrorStringA(MCIERR_WAVE_INPUTSUNSUITABLE, text, sizeof text);
    EXPECT_EQ(boxes[0].text, text);
    EXPECT_EQ(boxes[0].type, MB_OK | MB_ICONWARNING);
    EXPECT_EQ(g_nMciDevice, 0u);
    EXPECT_EQ(m_device.OpenDevices(), 0);
    EXPECT_EQ(SamplesOf(Temp()).size(), 0u);  // the empty recording replaced the old one
    // The button stays held until its release.
    EXPECT_EQ(Dlg().m_bRecording, 1);
    EXPECT_EQ(Dlg().ButtonIcon(IDC_RECORD), IDI_RECORD_ON);
    Dlg().StopRecording();
    EXPECT_EQ(Dlg().m_bRecording, 0);
    EXPECT_EQ(Dlg().ButtonIcon(IDC_RECORD), IDI_RECORD);
    EXPECT_EQ(m_boxes.Boxes().size(), 1u);
}

TEST_F(CallRecorderTest, PlaybackOfMissingOrUnreadableFilesReturnsToIdle) {
    ASSERT_TRUE(WriteFileBytes(Call("BAD.WAV"), WaveBytes(64, 'z')));
    ASSERT_TRUE(WriteWaveFile(Call("k1abc.wav"), std::vector<std::int16_t>(300, 4)));

    SetField("missing");
    Dlg().StartPlayback();
    EXPECT_EQ(Dlg().m_bPlaying, 0);
    EXPECT_TRUE(m_boxes.Boxes().empty());  // a missing file is not reported

    SetField("bad");
    Dlg().StartPlayback();
    EXPECT_EQ(Dlg().m_bPlaying, 0);
    EXPECT_EQ(Dlg().ButtonIcon(IDC_PLAY), IDI_PLAY);
    ASSERT_EQ(m_boxes.Boxes().size(), 1u);
    EXPECT_EQ(m_boxes.Boxes()[0].caption, "MultiMedia I/O Error");
    EXPECT_EQ(g_nMciDevice, 0u);

    // A listed file in small letters plays, whatever the capitals typed.
    SetField("K1ABC");
    Dlg().StartPlayback();
    EXPECT_EQ(m_device.Played(), std::vector<std::int16_t>(300, 4));
    Pump();
    EXPECT_EQ(Dlg().m_bPlaying, 0);
    EXPECT_EQ(m_device.OpenDevices(), 0);
}

// A name from the field is a file name of the call folder, never a path.
TEST_F(CallRecorderTest, PathNamesAreRefusedByPlaySaveAndDelete) {
    const std::string outside = m_root.Path() + "/X.WAV";
    ASSERT_TRUE(WriteWaveFile(outside, {5, 5}));
    const std::string longName(48, 'A');  // 52 characters with ".WAV"
    ASSERT_TRUE(WriteWaveFile(Call(longName + ".WAV"), {6}));
    const char* names[] = {"../x", "../x.wav", "..", ".", "./x", "sub/x", "\\x", "/tmp/x"};

    Record(100);
    std::vector<std::string> refused(std::begin(names), std::end(names));
    refused.push_back(longName);
    for (const std::string& name : refused) {
        SCOPED_TRACE(name);
        SetField(name);
        Dlg().StartPlayback();
        EXPECT_EQ(Dlg().m_bPlaying, 0);
        EXPECT_EQ(m_device.PlayCount(), 0);

        SetField(name);
        Dlg().PressSave();
        Dlg().ReleaseSave();
        EXPECT_TRUE(fs::exists(Temp()));

        SetField(name + ".WAV");
        Dlg().PressDelete();
        Dlg().ReleaseDelete();
        EXPECT_EQ(SamplesOf(outside).size(), 2u);
        EXPECT_TRUE(fs::exists(Call(longName + ".WAV")));
        EXPECT_TRUE(fs::is_directory(m_calls));
    }
    EXPECT_EQ(SamplesOf(Temp()).size(), 1102u);
    EXPECT_TRUE(m_boxes.Boxes().empty());
}

TEST_F(CallRecorderTest, EveryNoticeEndsARecordingOrAPlayback) {
    // Whatever its code and device, a notice stops what runs.
    Dlg().StartRecording();
    m_device.Advance(300);
    Dlg().PostMessage(MM_MCINOTIFY, MCI_NOTIFY_ABORTED, 999);
    Pump();
    EXPECT_EQ(Dlg().m_bRecording, 0);
    EXPECT_EQ(SamplesOf(Temp()).size(), 3307u);

    Dlg().PostMessage(MM_MCINOTIFY, MCI_NOTIFY_SUCCESSFUL, 0);
    Pump();  // nothing runs: nothing happens
    EXPECT_EQ(Dlg().m_bRecording, 0);
    EXPECT_EQ(Dlg().m_bPlaying, 0);
    EXPECT_EQ(SamplesOf(Temp()).size(), 3307u);
}

// Only call files are acted on: a name that does not end in ".WAV" is
// refused by Delete as an unknown name is, and the take itself is no call.
TEST_F(CallRecorderTest, DeleteRemovesCallFilesOnly) {
    for (const char* other : {"voxhive", "NOTES.TXT", "readme"}) {
        ASSERT_TRUE(WriteFileBytes(Call(other), WaveBytes(10, 'x')));
    }
    ASSERT_TRUE(WriteWaveFile(Call("K1ABC.WAV"), {1, 2}));
    Record(100);
    for (const char* typed : {"voxhive", "notes.txt", " README ", "tempwav.tmp", ".wav"}) {
        SCOPED_TRACE(typed);
        SetField(typed);
        Dlg().PressDelete();
        Dlg().ReleaseDelete();
        EXPECT_EQ(Field(), "");
    }
    for (const char* other : {"voxhive", "NOTES.TXT", "readme"}) {
        EXPECT_TRUE(fs::exists(Call(other))) << other;
    }
    EXPECT_EQ(SamplesOf(Temp()).size(), 1102u);
    SetField("k1abc.wav");
    Dlg().PressDelete();
    Dlg().ReleaseDelete();
    EXPECT_FALSE(fs::exists(Call("K1ABC.WAV")));
    EXPECT_TRUE(m_boxes.Boxes().empty());
}

// A named pipe among the calls is never opened: Play, Save and Delete of its
// name return at once and leave it alone. Should one of them open it after
// all, the watchdog opens the other end, so the test fails on time instead of
// hanging.
TEST_F(CallRecorderTest, ANamedPipeIsNeitherOpenedNorReplaced) {
    const std::string pipe = Call("FIFO.WAV");
    CFifoWatchdog watchdog(pipe);
    ASSERT_TRUE(watchdog.Made());
    Record(100);
    const auto start = std::chrono::steady_clock::now();
    for (const char* typed : {"fifo.wav", "FIFO"}) {
        SetField(typed);
        Dlg().StartPlayback();
        EXPECT_EQ(Dlg().m_bPlaying, 0) << typed;
    }
    SetField("fifo");
    Dlg().PressSave();
    Dlg().ReleaseSave();
    SetField("fifo.wav");
    Dlg().PressDelete();
    Dlg().ReleaseDelete();
    const auto elapsed = std::chrono::steady_clock::now() - start;
    watchdog.Stop();
    EXPECT_LT(elapsed, std::chrono::seconds(1));
    struct stat info;
    ASSERT_EQ(stat(pipe.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_EQ(m_device.PlayCount(), 0);
    EXPECT_EQ(SamplesOf(Temp()).size(), 1102u);  // not moved onto the pipe
}

// After a recording that failed or holds no sound there is nothing to save:
// an existing call is never replaced by an earlier take or by silence.
TEST_F(CallRecorderTest, AFailedOrEmptyTakeNeverReplacesACall) {
    const std::vector<std::int16_t> call(300, 77);
    ASSERT_TRUE(WriteWaveFile(Call("K1ABC.WAV"), call));
    Dlg().FillCallNameList();

    // The disk is full when the take is written: the earlier take must not
    // stand in for it.
    Record(400);
    ASSERT_EQ(SamplesOf(Temp()).size(), 4410u);
    m_device.FailCommand(MCI_SAVE, MCIERR_FILE_NOT_SAVED);
    Record(300);
    m_device.FailCommand(MCI_SAVE, 0);
    ASSERT_EQ(m_boxes.Boxes().size(), 1u);
    EXPECT_EQ(m_boxes.Boxes()[0].caption, "MultiMedia I/O Error");
    SetField("k1abc");
    Dlg().PressSave();
    Dlg().ReleaseSave();
    EXPECT_EQ(SamplesOf(Call("K1ABC.WAV")), call);
    EXPECT_EQ(m_boxes.Boxes().size(), 1u);

    // The input gives nothing: the empty take is refused, and said so.
    m_boxes.Clear();
    m_device.FailCommand(MCI_RECORD, MCIERR_WAVE_INPUTSUNSUITABLE);
    Record(300);
    m_device.FailCommand(MCI_RECORD, 0);
    ASSERT_EQ(m_boxes.Boxes().size(), 1u);
    ASSERT_EQ(SamplesOf(Temp()).size(), 0u);
    SetField("k1abc");
    Dlg().PressSave();
    EXPECT_EQ(SamplesOf(Call("K1ABC.WAV")), call);
    ASSERT_EQ(m_boxes.Boxes().size(), 2u);
    EXPECT_EQ(m_boxes.Boxes()[1].text, LoadStringText(IDS_NOTHING_RECORDED));
    EXPECT_EQ(m_boxes.Boxes()[1].type, MB_OK | MB_ICONWARNING);
    EXPECT_EQ(Dlg().ButtonIcon(IDC_SAVE), IDI_SAVE);
    EXPECT_EQ(Dlg().m_bSaving, 0);
    EXPECT_EQ(List(), std::vector<std::string>{"K1ABC.WAV"});
}

// A stop hands the window back at once while the server still holds the end
// of the take; the take is saved whole when it is complete, and anything that
// needs it first waits for it.
TEST_F(CallRecorderTest, AStoppedTakeTakesWhatIsStillOnItsWayAndIsSavedInOrder) {
    m_device.HoldFinish(true);
    Dlg().StartRecording();
    m_device.Advance(1000);
    Dlg().StopRecording();
    EXPECT_EQ(Dlg().m_bRecording, 0);
    EXPECT_EQ(Dlg().ButtonIcon(IDC_RECORD), IDI_RECORD);
    EXPECT_EQ(Field(), "");
    EXPECT_TRUE(m_device.IsFinishing());
    EXPECT_FALSE(fs::exists(Temp()));
    m_device.Advance(200);  // heard before the stop, handed over late
    m_device.ReleaseFinish();
    Pump();  // the notice
    EXPECT_EQ(g_nMciDevice, 0u);
    EXPECT_EQ(SamplesOf(Temp()).size(), 13230u);

    // Save pressed before the notice waits for the whole take.
    Dlg().StartRecording();
    m_device.Advance(500);
    Dlg().StopRecording();
    m_device.Advance(100);
    SetField("w1aw");
    Dlg().PressSave();
    Dlg().ReleaseSave();
    EXPECT_EQ(SamplesOf(Call("W1AW.WAV")).size(), 5512u + 1102u);
    EXPECT_FALSE(fs::exists(Temp()));
    Pump();  // the notice of a take already saved changes nothing
    EXPECT_FALSE(fs::exists(Temp()));
    EXPECT_EQ(g_nMciDevice, 0u);

    // So does Play of the take.
    Dlg().StartRecording();
    m_device.Advance(300);
    Dlg().StopRecording();
    Dlg().StartPlayback();
    EXPECT_EQ(m_device.Played().size(), 3307u);
    Pump();

    // A new recording does not wait: the take still coming in is given up,
    // never saved, and its device closed once it has finished.
    Dlg().StartRecording();
    m_device.Advance(200);
    Dlg().StopRecording();
    ASSERT_TRUE(m_device.IsFinishing());
    Dlg().StartRecording();
    EXPECT_EQ(Dlg().m_bRecording, 1);
    EXPECT_TRUE(m_device.IsFinishing());
    EXPECT_EQ(m_device.OpenDevices(), 2);
    m_device.Advance(100);  // the new recording's
    m_device.ReleaseFinish();
    Pump();
    EXPECT_EQ(m_device.OpenDevices(), 1);
    EXPECT_FALSE(fs::exists(Temp()));
    m_device.HoldFinish(false);
    m_device.Advance(100);
    Dlg().StopRecording();
    EXPECT_EQ(SamplesOf(Temp()).size(), 2u * 1102u);
    EXPECT_EQ(m_device.OpenDevices(), 0);
    EXPECT_TRUE(m_boxes.Boxes().empty());
}

TEST_F(CallRecorderTest, AFailedStopShowsOneBoxAndTheTakeIsStillSaved) {
    m_device.FailCommand(MCI_STOP, MCIERR_HARDWARE);
    Record(400);
    m_device.FailCommand(MCI_STOP, 0);
    ASSERT_EQ(m_boxes.Boxes().size(), 1u);
    EXPECT_EQ(m_boxes.Boxes()[0].caption, "MultiMedia I/O Error");
    EXPECT_EQ(SamplesOf(Temp()).size(), 4410u);
    EXPECT_EQ(g_nMciDevice, 0u);
    EXPECT_EQ(m_device.OpenDevices(), 0);
    EXPECT_EQ(Field(), "");
}

}  // namespace
