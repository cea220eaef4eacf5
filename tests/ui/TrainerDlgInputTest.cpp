// SPDX-License-Identifier: GPL-3.0-or-later
// The main window driven by mouse and keys, offscreen.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QWindow>
#include <cmath>
#include <filesystem>

#include "platform/CManualWaveOut.h"
#include "platform/CMciTestDevice.h"
#include "recorder/MciCommands.h"
#include "support/EngineFixture.h"
#include "support/WaveFiles.h"

namespace {

// Drives a real CTrainerDlg over a temporary folder of call files, with a wave output and a
// recording device that run without hardware, and checks its flags, button icons, field text and
// files after the input. The fixture makes the dialog and publishes it as g_pMainDlg;
// TrainerDlgTypingTest adds helpers for typing and recording. Mouse input goes to the dialog at a
// control's centre, while keys go to the native window so that they pass the keyboard filter.
// Values put into members by hand reach the controls through UpdateData(FALSE), and posted events
// are pumped before their effects are checked.
class TrainerDlgInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<std::int16_t> call(4000, 1000);
        ASSERT_TRUE(WriteWaveFile(folder.File("k1a.wav"), call));
        ASSERT_TRUE(WriteWaveFile(folder.File("AB1CD.wav"), call));
        // Twelve seconds of signal at 11025 samples a second, more than the ten seconds a
        // recording may last, so a take does not run out of input.
        device.SetSignal(std::vector<std::int16_t>(11025 * 12, 500));
        dlg = std::make_unique<CTrainerDlg>();
        g_pMainDlg = dlg.get();
        dlg->m_callFolderOverride = folder.Path();
        dlg->Create();
        dlg->show();
        QApplication::setActiveWindow(dlg.get());
        dlg->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg.get()));
    }
    void TearDown() override {
        // Whatever still runs is stopped while the dialog exists, and the events this posts are
        // pumped before it is destroyed. g_pMainDlg is cleared last, so it is still set while the
        // destructor runs.
        if (dlg->m_bRunning) dlg->StopPileup();
        if (dlg->m_bRecording) dlg->StopRecording();
        if (dlg->m_bPlaying) dlg->StopPlayback();
        PumpEvents();
        dlg.reset();
        g_pMainDlg = nullptr;
    }

    // A child's geometry is in its parent's coordinates, so the centre can be given to the dialog
    // as a mouse position without mapping.
    QPoint On(int id) const { return dlg->GetDlgItem(id)->geometry().center(); }
    // Two pixels in from the bottom right corner, inside the client area but on no control. Tests
    // use it for a pointer that has left a button without leaving the window.
    QPoint Background() const { return QPoint(dlg->width() - 2, dlg->height() - 2); }

    // Key events as the window system delivers them: to the window first.
    void Key(QEvent::Type type, int key, bool autoRepeat = false) {
        QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
        QCoreApplication::sendEvent(dlg->windowHandle(), &event);
        PumpEvents();
    }
    bool TempRecordingExists() const { return std::filesystem::exists(folder.File("tempwav.tmp")); }
    // The focus of an editable combo box may be reported on its inner line edit, so a child of the
    // field counts as the field. With no focus widget at all the answer is false.
    bool FieldHasFocus() const {
        QWidget* focus = QApplication::focusWidget();
        QComboBox* field = dlg->m_comboCallName.Control();
        return focus && (focus == field || field->isAncestorOf(focus));
    }

    CTempFolder folder;
    CMessageBoxRecorder boxes;
    CManualWaveOut output;
    CMciTestDevice device;
    // Declared last and so destroyed first: the folder, the output and the device outlive a dialog
    // that still uses them.
    std::unique_ptr<CTrainerDlg> dlg;
};

TEST_F(TrainerDlgInputTest, StartUpShowsTheDefaults) {
    EXPECT_EQ(qobject_cast<QLineEdit*>(dlg->GetDlgItem(IDC_STATIONS))->text(), "4");
    struct Check {
        int id;
        bool checked;
    } checks[] = {{IDC_SSB, true},    {IDC_QSB, true},  {IDC_DRIFT, true},
                  {IDC_NOISE, false}, {IDC_LOOP, true}, {IDC_LOG, true}};
    for (const Check& c : checks) {
        EXPECT_EQ(qobject_cast<QCheckBox*>(dlg->GetDlgItem(c.id))->isChecked(), c.checked) << c.id;
    }
    EXPECT_EQ(dlg->m_comboCallName.GetWindowText(), "");
    ASSERT_EQ(dlg->m_comboCallName.GetCount(), 2);
    // The list is in order of name: k1a.wav was written first but comes second.
    EXPECT_EQ(dlg->m_comboCallName.GetLBText(0), "AB1CD.wav");
    EXPECT_EQ(dlg->m_comboCallName.GetLBText(1), "k1a.wav");
    for (int id : {IDC_START, IDC_STOP, IDC_RECORD, IDC_PLAY, IDC_SAVE, IDC_DELETE}) {
        EXPECT_FALSE(dlg->GetDlgItem(id)->accessibleName().isEmpty()) << id;
    }
    EXPECT_EQ(dlg->ButtonIcon(IDC_START), IDI_START);
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST(TrainerDlgStartUp, EmptyFolderGivesNoiseLevelTwentyThousandWithoutMessage) {
    CTempFolder empty;
    CMessageBoxRecorder boxes;
    CTrainerDlg dlg;
    dlg.m_callFolderOverride = empty.Path();
    dlg.Create();
    // With no call file to measure, the level falls back to this fixed value, and the missing
    // files are no reason for a message.
    EXPECT_EQ(dlg.m_dNoiseLevel, 20000.0);
    EXPECT_EQ(dlg.m_comboCallName.GetCount(), 0);
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST(TrainerDlgStartUp, TheNoiseLevelIsTheRmsOfACallFile) {
    CTempFolder calls;
    CMessageBoxRecorder boxes;
    // A square wave of +-3000 with a quiet stretch: RMS sqrt(3000^2 * 3 / 4).
    std::vector<std::int16_t> call;
    // 3000 samples alternate between -3000 and 3000, then the resize adds 1000 zeros. The mean
    // square is 9,000,000 * 3000 / 4000 = 6,750,000, and its root about 2598.08.
    for (int i = 0; i < 3000; ++i) call.push_back(i % 2 ? 3000 : -3000);
    call.resize(4000, 0);
    ASSERT_TRUE(WriteWaveFile(calls.File("K1ABC.WAV"), call));
    CTrainerDlg dlg;
    dlg.m_callFolderOverride = calls.Path();
    dlg.Create();
    // The narrow tolerance means the quiet samples have to count: leaving them out would give
    // 3000. The file's name in capitals shows that .WAV is found as well as .wav.
    EXPECT_NEAR(dlg.m_dNoiseLevel, 3000.0 * std::sqrt(0.75), 1e-9);
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(TrainerDlgInputTest, MouseRules) {
    enum Action { kPress, kRelease, kDoubleClick, kMove };
    struct Case {
        const char* name;
        bool spaceDown;
        Action action;
        int on;  // control id, or 0 for the background
        std::function<bool(CTrainerDlg&)> expected;
    };
    // Each row gives the state of Space, one mouse action and its place, and a predicate over the
    // dialog afterwards. Rows with Space held mirror those without it: the key blocks Start,
    // Record, Play and Delete, but not the sinking of Stop.
    const Case cases[] = {
        {"press Start starts", false, kPress, IDC_START,
         [](CTrainerDlg& d) { return d.m_bRunning == 1; }},
        {"press Start with Space held does nothing", true, kPress, IDC_START,
         [](CTrainerDlg& d) { return d.m_bRunning == 0; }},
        {"release on Start does nothing", false, kRelease, IDC_START,
         [](CTrainerDlg& d) { return d.m_bRunning == 0; }},
        {"double click on Start starts", false, kDoubleClick, IDC_START,
         [](CTrainerDlg& d) { return d.m_bRunning == 1; }},
        {"double click with Space held does nothing", true, kDoubleClick, IDC_START,
         [](CTrainerDlg& d) { return d.m_bRunning == 0; }},
        {"press Stop sinks it, even with Space held", true, kPress, IDC_STOP,
         [](CTrainerDlg& d) { return d.ButtonIcon(IDC_STOP) == IDI_STOP_ON; }},
        {"press Record records", false, kPress, IDC_RECORD,
         [](CTrainerDlg& d) { return d.m_bRecording == 1; }},
        {"press Record with Space held does nothing", true, kPress, IDC_RECORD,
         [](CTrainerDlg& d) { return d.m_bRecording == 0; }},
        {"press Play plays a named file", false, kPress, IDC_PLAY,
         [](CTrainerDlg& d) { return d.m_bPlaying == 1; }},
        {"press Play with Space held does nothing", true, kPress, IDC_PLAY,
         [](CTrainerDlg& d) { return d.m_bPlaying == 0; }},
        {"press Delete with a name sinks it", false, kPress, IDC_DELETE,
         [](CTrainerDlg& d) { return d.ButtonIcon(IDC_DELETE) == IDI_DELETE_ON; }},
        {"press Delete with Space held does nothing", true, kPress, IDC_DELETE,
         [](CTrainerDlg& d) { return d.ButtonIcon(IDC_DELETE) == IDI_DELETE; }},
        {"press on the background does nothing", false, kPress, 0,
         [](CTrainerDlg& d) { return !d.m_bRunning && !d.m_bRecording && !d.m_bPlaying; }},
    };
    for (const Case& c : cases) {
        // The dialog is new for each row, while the folder, the device and the box recorder are
        // members and carry over from row to row.
        SetUp();  // a fresh window for every case
        dlg->m_strCallName = "k1a";
        dlg->UpdateData(FALSE);
        // The flag is set directly, because a real press of Space would start a recording and
        // spoil the rows that expect none.
        dlg->m_bSpaceDown = c.spaceDown ? 1 : 0;
        const QPoint p = c.on ? On(c.on) : Background();
        switch (c.action) {
            case kPress:
                QTest::mousePress(dlg.get(), Qt::LeftButton, {}, p);
                break;
            case kRelease:
                QTest::mouseRelease(dlg.get(), Qt::LeftButton, {}, p);
                break;
            case kDoubleClick:
                // The handler is called directly, so the row tests the double click alone, with no
                // single press before it that could start the run by itself.
                dlg->OnLButtonDblClk(p);
                break;
            case kMove:
                QTest::mouseMove(dlg.get(), p);
                break;
        }
        EXPECT_TRUE(c.expected(*dlg)) << c.name;
        dlg->m_bSpaceDown = 0;
        TearDown();
    }
    // The last row's TearDown left dlg empty, and the fixture's own TearDown dereferences it, so
    // one more dialog is made for it.
    SetUp();
}

TEST_F(TrainerDlgInputTest, SlidingOffAButtonReleasesIt) {
    // Record pressed and the pointer moved away ends the recording.
    QTest::mousePress(dlg.get(), Qt::LeftButton, {}, On(IDC_RECORD));
    ASSERT_TRUE(dlg->m_bRecording);
    // Half a second of signal goes into the take, so that there is something to keep when the
    // recording ends.
    device.Advance(500);
    dlg->OnMouseMove(Background());
    EXPECT_FALSE(dlg->m_bRecording);
    EXPECT_TRUE(TempRecordingExists());
    // The button comes up after the recording has already ended, which balances the press before
    // the next part begins.
    QTest::mouseRelease(dlg.get(), Qt::LeftButton, {}, Background());

    // Stop and Save come back up when the pointer leaves them.
    dlg->m_strCallName = "w1aw";
    dlg->UpdateData(FALSE);
    QTest::mousePress(dlg.get(), Qt::LeftButton, {}, On(IDC_STOP));
    // Save is pressed while Stop is still down, with no release between, so the single move that
    // follows has to raise both buttons.
    QTest::mousePress(dlg.get(), Qt::LeftButton, {}, On(IDC_SAVE));
    EXPECT_EQ(dlg->ButtonIcon(IDC_SAVE), IDI_SAVE_ON);
    dlg->OnMouseMove(Background());
    EXPECT_EQ(dlg->ButtonIcon(IDC_STOP), IDI_STOP);
    EXPECT_EQ(dlg->ButtonIcon(IDC_SAVE), IDI_SAVE);

    // With Space held, moves do nothing.
    QTest::mousePress(dlg.get(), Qt::LeftButton, {}, On(IDC_STOP));
    // Only the flag is changed. The same move that raised Stop above must now leave it sunken.
    dlg->m_bSpaceDown = 1;
    dlg->OnMouseMove(Background());
    EXPECT_EQ(dlg->ButtonIcon(IDC_STOP), IDI_STOP_ON);
    dlg->m_bSpaceDown = 0;
}

TEST_F(TrainerDlgInputTest, DeleteStaysSunkenUntilReleasedOnIt) {
    // The name carries its extension, since Delete takes the field's text as the exact file name.
    dlg->m_strCallName = "k1a.wav";
    dlg->UpdateData(FALSE);
    QTest::mousePress(dlg.get(), Qt::LeftButton, {}, On(IDC_DELETE));
    EXPECT_EQ(dlg->ButtonIcon(IDC_DELETE), IDI_DELETE_ON);
    // Neither a release elsewhere nor a move may raise the button or remove the file. Unlike Stop
    // and Save, Delete waits for a release on itself, and that release is what deletes.
    QTest::mouseRelease(dlg.get(), Qt::LeftButton, {}, Background());
    dlg->OnMouseMove(Background());
    EXPECT_EQ(dlg->ButtonIcon(IDC_DELETE), IDI_DELETE_ON);
    EXPECT_TRUE(std::filesystem::exists(folder.File("k1a.wav")));
    QTest::mouseRelease(dlg.get(), Qt::LeftButton, {}, On(IDC_DELETE));
    EXPECT_EQ(dlg->ButtonIcon(IDC_DELETE), IDI_DELETE);
    EXPECT_FALSE(std::filesystem::exists(folder.File("k1a.wav")));
}

TEST_F(TrainerDlgInputTest, StopStopsAPileupAndAPlayback) {
    QTest::mousePress(dlg.get(), Qt::LeftButton, {}, On(IDC_START));
    ASSERT_TRUE(dlg->m_bStreaming);
    // A second quick click on Start does nothing more.
    dlg->OnLButtonDblClk(On(IDC_START));
    // The run goes on and no message box appears, so the repeated start was ignored rather than
    // refused with an error.
    EXPECT_TRUE(dlg->m_bRunning);
    EXPECT_TRUE(boxes.Boxes().empty());
    QTest::mousePress(dlg.get(), Qt::LeftButton, {}, On(IDC_STOP));
    EXPECT_FALSE(dlg->m_bRunning);
    QTest::mouseRelease(dlg.get(), Qt::LeftButton, {}, On(IDC_STOP));
    EXPECT_EQ(dlg->ButtonIcon(IDC_STOP), IDI_STOP);

    dlg->m_strCallName = "ab1cd";
    dlg->UpdateData(FALSE);
    QTest::mousePress(dlg.get(), Qt::LeftButton, {}, On(IDC_PLAY));
    // Checked before events are pumped: the test device finishes at once, and its end notice could
    // already have cleared the flag.
    ASSERT_TRUE(dlg->m_bPlaying);
    // The same button ends whichever activity is on, here a playback with no pileup running. The
    // name ab1cd had found AB1CD.wav, so Play minds neither case nor a missing extension.
    QTest::mousePress(dlg.get(), Qt::LeftButton, {}, On(IDC_STOP));
    EXPECT_FALSE(dlg->m_bPlaying);
    EXPECT_EQ(dlg->ButtonIcon(IDC_PLAY), IDI_PLAY);
}

TEST_F(TrainerDlgInputTest, SpaceHeldWithAutoRepeatRecordsOnceAndStopsOnce) {
    Key(QEvent::KeyPress, Qt::Key_Space);
    ASSERT_TRUE(dlg->m_bRecording);
    ASSERT_TRUE(dlg->m_bSpaceDown);
    // The count is taken once recording has begun. If a repeat ended the take and started another,
    // the device would be opened again and the count would change.
    const int devices = device.OpenDevices();
    for (int i = 0; i < 5; ++i) {
        device.Advance(100);
        // A held key can arrive as pairs of release and press, both marked as repeats. Neither may
        // end the take or begin a new one; only the unmarked release after the loop does.
        Key(QEvent::KeyRelease, Qt::Key_Space, true);
        Key(QEvent::KeyPress, Qt::Key_Space, true);
        ASSERT_TRUE(dlg->m_bRecording) << i;
    }
    EXPECT_EQ(device.OpenDevices(), devices);
    Key(QEvent::KeyRelease, Qt::Key_Space);
    EXPECT_FALSE(dlg->m_bRecording);
    EXPECT_FALSE(dlg->m_bSpaceDown);
    EXPECT_TRUE(TempRecordingExists());
    EXPECT_EQ(dlg->ButtonIcon(IDC_RECORD), IDI_RECORD);
}

TEST_F(TrainerDlgInputTest, ReleasesWithoutPressesDoNothing) {
    // A key can go down in another window and come up in this one. Such a release must not act as
    // the end of a press: no take is left behind, nothing plays and no flag is set.
    Key(QEvent::KeyRelease, Qt::Key_Space);
    Key(QEvent::KeyRelease, Qt::Key_Tab);
    Key(QEvent::KeyRelease, Qt::Key_Return);
    EXPECT_FALSE(dlg->m_bSpaceDown || dlg->m_bTabDown || dlg->m_bEnterDown);
    EXPECT_FALSE(TempRecordingExists());
    EXPECT_FALSE(dlg->m_bPlaying);
}

TEST_F(TrainerDlgInputTest, TabPlaysAndLeavesTheFocusOnTheCallNameField) {
    dlg->m_strCallName = "k1a";
    dlg->UpdateData(FALSE);
    // The text is selected beforehand so that the checks below prove something: Tab has to leave
    // it unselected, or the next letter typed would replace the whole name.
    dlg->m_comboCallName.Control()->lineEdit()->selectAll();
    Key(QEvent::KeyPress, Qt::Key_Tab);
    // The test device plays at once; its end notice has already come back.
    EXPECT_EQ(device.PlayCount(), 1);
    EXPECT_TRUE(FieldHasFocus());
    EXPECT_FALSE(dlg->m_comboCallName.Control()->lineEdit()->hasSelectedText());
    Key(QEvent::KeyRelease, Qt::Key_Tab);
    EXPECT_TRUE(FieldHasFocus());
    EXPECT_FALSE(dlg->m_comboCallName.Control()->lineEdit()->hasSelectedText());
    EXPECT_FALSE(dlg->m_bTabDown);
}

TEST_F(TrainerDlgInputTest, EnterNeverClosesEscapeStopsThenCloses) {
    // Enter is the key for Save here, so it must not accept the dialog as it commonly would, even
    // when there is no take to save.
    Key(QEvent::KeyPress, Qt::Key_Return);
    Key(QEvent::KeyRelease, Qt::Key_Return);
    EXPECT_FALSE(dlg->IsEnded());

    dlg->StartPileup();
    ASSERT_TRUE(dlg->m_bRunning);
    // The first Escape is used up by the running pileup. With nothing running, the second one
    // closes the dialog as cancelled.
    QTest::keyClick(dlg.get(), Qt::Key_Escape);
    EXPECT_FALSE(dlg->m_bRunning);
    EXPECT_FALSE(dlg->IsEnded());
    QTest::keyClick(dlg.get(), Qt::Key_Escape);
    EXPECT_TRUE(dlg->IsEnded());
    EXPECT_EQ(dlg->Result(), IDCANCEL);
    // The keyboard hook has to go with the dialog, or later keys would still be led to a window
    // that has ended.
    EXPECT_EQ(g_hKeyHook, nullptr);
}

TEST_F(TrainerDlgInputTest, WindowMenuEndsWithAboutAndMaximiseDoesNothing) {
    QList<QAction*> actions = dlg->SystemMenu()->actions();
    // Guards the index size() - 2 below, which needs at least two entries.
    ASSERT_GE(actions.size(), 2);
    EXPECT_TRUE(actions[actions.size() - 2]->isSeparator());
    EXPECT_EQ(actions.back()->text(), "&About Voxhive...");
    const QSize size = dlg->size();
    // Maximising is tried by two ways, the system command and the widget's own call, and neither
    // may change the size.
    dlg->OnSysCommand(SC_MAXIMIZE, 0);
    dlg->showMaximized();
    PumpEvents();
    EXPECT_EQ(dlg->size(), size);
}

TEST_F(TrainerDlgInputTest, OptionsAreLockedDuringARun) {
    dlg->StartPileup();
    // The station count is locked along with the check boxes through its spin control; of the text
    // field only the unchanged value is checked here.
    for (int id : {IDC_SSB, IDC_QSB, IDC_DRIFT, IDC_NOISE, IDC_LOOP, IDC_LOG, IDC_STATIONS_SPIN}) {
        EXPECT_FALSE(dlg->GetDlgItem(id)->isEnabled()) << id;
    }
    EXPECT_EQ(qobject_cast<QLineEdit*>(dlg->GetDlgItem(IDC_STATIONS))->text(), "4");
    dlg->StopPileup();
    for (int id : {IDC_SSB, IDC_QSB, IDC_DRIFT, IDC_NOISE, IDC_LOOP, IDC_LOG, IDC_STATIONS_SPIN}) {
        EXPECT_TRUE(dlg->GetDlgItem(id)->isEnabled()) << id;
    }
}

// Typing key by key into the real field, through the window and its keyboard
// filter, as the operator does.
class TrainerDlgTypingTest : public TrainerDlgInputTest {
protected:
    void Type(const std::string& text) {
        // Sent to the native window, not to the field, so the letters arrive only if the field
        // really holds the focus.
        for (char c : text) QTest::keyClick(dlg->windowHandle(), c);
        PumpEvents();
    }
    void KeyClick(Qt::Key key) {
        QTest::keyClick(dlg->windowHandle(), key);
        PumpEvents();
    }
    std::string FieldText() const { return dlg->m_comboCallName.GetWindowText(); }
    void RecordATake() {
        Key(QEvent::KeyPress, Qt::Key_Space);
        // 300 ms at 11025 samples a second is 3307.5, so the saved take holds 3307 whole samples.
        device.Advance(300);
        Key(QEvent::KeyRelease, Qt::Key_Space);
        ASSERT_TRUE(TempRecordingExists());
        // The name is typed straight after the take, so Space has to leave the focus in the
        // call-name field.
        ASSERT_TRUE(FieldHasFocus());
    }
    static std::vector<std::int16_t> SamplesOfFile(const std::string& path) {
        // Skips the 44 bytes of a plain wave header and reads the rest as 16-bit samples. This
        // suits files with no further chunks before or after the data.
        const WaveBytes bytes = ReadFileBytes(path);
        return std::vector<std::int16_t>(
            reinterpret_cast<const std::int16_t*>(bytes.data() + 44),
            reinterpret_cast<const std::int16_t*>(bytes.data() + bytes.size()));
    }
};

TEST_F(TrainerDlgTypingTest, TheFieldHoldsExactlyWhatWasTypedForSaveDeleteAndPlay) {
    const std::vector<std::int16_t> k1abc(3000, 321);
    ASSERT_TRUE(WriteWaveFile(folder.File("K1ABC.WAV"), k1abc));
    // K1ABC.WAV was written after the dialog had read the folder. It must be in the list, or there
    // would be no longer name that completion could put in place of the typed k1a.
    dlg->FillCallNameList();

    // Save: Enter stores the take as K1A.WAV, and K1ABC.WAV stays as it was.
    RecordATake();
    Type("k1a");
    EXPECT_EQ(FieldText(), "k1a");
    KeyClick(Qt::Key_Return);
    EXPECT_EQ(SamplesOfFile(folder.File("K1ABC.WAV")), k1abc);
    // 3307 samples mark this as the new take; the fixture's own call files hold 4000 and K1ABC.WAV
    // 3000.
    EXPECT_EQ(SamplesOfFile(folder.File("K1A.WAV")).size(), 3307u);

    // Play: Tab plays the name typed, which has no file, not a longer one.
    dlg->m_strCallName = "";
    dlg->UpdateData(FALSE);
    // The field is emptied and given the focus again, so what is typed next starts from nothing.
    dlg->ResetCallNameFocus();
    const int plays = device.PlayCount();
    Type("k1ab");
    EXPECT_EQ(FieldText(), "k1ab");
    KeyClick(Qt::Key_Tab);
    // An unchanged count shows that k1ab was not completed to K1ABC.WAV, the nearest name in the
    // list.
    EXPECT_EQ(device.PlayCount(), plays);

    // Delete: a name without its extension removes nothing.
    dlg->m_strCallName = "";
    dlg->UpdateData(FALSE);
    dlg->ResetCallNameFocus();
    Type("ab1cd");
    EXPECT_EQ(FieldText(), "ab1cd");
    QTest::mouseClick(dlg.get(), Qt::LeftButton, {}, On(IDC_DELETE));
    PumpEvents();
    // Play would find this file from ab1cd, but Delete needs the full name, so a half-typed call
    // cannot remove a recording.
    EXPECT_TRUE(std::filesystem::exists(folder.File("AB1CD.wav")));
    EXPECT_TRUE(std::filesystem::exists(folder.File("K1ABC.WAV")));
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(TrainerDlgTypingTest, TypingStopsAtTheLongestNameSaveTakes) {
    RecordATake();
    // Of 60 letters the field keeps 47; with .WAV added the saved name is 51 characters long.
    Type(std::string(60, 'w'));
    EXPECT_EQ(FieldText(), std::string(47, 'w'));
    KeyClick(Qt::Key_Return);
    const std::string saved = std::string(47, 'W') + ".WAV";
    EXPECT_TRUE(std::filesystem::exists(folder.File(saved)));
    // After saving the field shows all 51 characters, so the limit of 47 holds for typing and not
    // for text the program sets.
    EXPECT_EQ(FieldText(), saved);

    // A longer name from the list still shows whole, and Save refuses it.
    const std::string longName = std::string(48, 'L') + ".WAV";
    ASSERT_TRUE(WriteWaveFile(folder.File(longName), std::vector<std::int16_t>(5, 5)));
    dlg->FillCallNameList();
    RecordATake();
    QComboBox* field = dlg->m_comboCallName.Control();
    // Chosen from the list, the name is 48 + 4 = 52 characters, one more than the longest name
    // typing can produce.
    field->setCurrentIndex(field->findText(QString::fromStdString(longName)));
    EXPECT_EQ(FieldText(), longName);
    KeyClick(Qt::Key_Return);
    // Still the five samples written above, so Save did not overwrite the file, and the take is
    // kept for another name.
    EXPECT_EQ(SamplesOfFile(folder.File(longName)).size(), 5u);
    EXPECT_TRUE(TempRecordingExists());
}

TEST_F(TrainerDlgTypingTest, UpAndDownStepTheStationsOnceTheirControlHasTheFocus) {
    auto* stations = qobject_cast<QLineEdit*>(dlg->GetDlgItem(IDC_STATIONS));
    QWidget* spin = dlg->GetDlgItem(IDC_STATIONS_SPIN);
    QTest::mouseClick(stations, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), stations);
    // The pointer resting over the field leaves the focus there.
    QTest::mouseMove(stations, stations->rect().center() + QPoint(1, 0));
    PumpEvents();
    KeyClick(Qt::Key_Up);
    EXPECT_EQ(stations->text(), "5");
    // From 5, five steps reach 10 and the other three do nothing. Down then takes nine steps to
    // reach 1, and the last three of the twelve are ignored: the count stops at its ends and does
    // not wrap.
    for (int i = 0; i < 8; ++i) KeyClick(Qt::Key_Up);
    EXPECT_EQ(stations->text(), "10");
    for (int i = 0; i < 12; ++i) KeyClick(Qt::Key_Down);
    EXPECT_EQ(stations->text(), "1");

    QTest::mouseClick(spin, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), spin);
    KeyClick(Qt::Key_Up);
    EXPECT_EQ(stations->text(), "2");

    // While the options are locked the count stays.
    dlg->StartPileup();
    ASSERT_TRUE(dlg->m_bRunning);
    // The spin control had the focus and is disabled during the run, so the focus is put on the
    // text field by hand to make sure the key is aimed at the count.
    stations->setFocus();
    KeyClick(Qt::Key_Up);
    EXPECT_EQ(stations->text(), "2");
    dlg->StopPileup();
    // Reads the controls back into the members, which shows that the locked key press changed
    // neither the text nor the value behind it.
    dlg->UpdateData(TRUE);
    EXPECT_EQ(dlg->m_nStations, 2);
}

TEST_F(TrainerDlgInputTest, MovesOutsideTheWindowDoNotEndARecording) {
    QTest::mousePress(dlg.get(), Qt::LeftButton, {}, On(IDC_RECORD));
    ASSERT_TRUE(dlg->m_bRecording);
    device.Advance(200);
    // The pointer leaves upwards with the button held: the toolkit still
    // reports the moves, outside the client area.
    const QPoint record = On(IDC_RECORD);
    // Just above the window, far above it, left of it and right of it. A move off Record inside
    // the window would end the take, so what counts is whether the point lies in the client area.
    for (const QPoint& p : {QPoint(record.x(), -5), QPoint(record.x(), -60), QPoint(-30, 10),
                            QPoint(dlg->width() + 40, dlg->height() / 2)}) {
        QTest::mouseMove(dlg.get(), p);
        PumpEvents();
        EXPECT_TRUE(dlg->m_bRecording) << p.x() << "," << p.y();
    }
    // A release out there is not seen either.
    QTest::mouseRelease(dlg.get(), Qt::LeftButton, {}, QPoint(record.x(), -60));
    // The recording therefore outlasts the button: it goes on until the pointer is seen over the
    // window again.
    EXPECT_TRUE(dlg->m_bRecording);
    // Back over the window, away from Record, the recording ends.
    QTest::mouseMove(dlg.get(), Background());
    PumpEvents();
    EXPECT_FALSE(dlg->m_bRecording);
    EXPECT_TRUE(TempRecordingExists());
}

TEST_F(TrainerDlgInputTest, AMaximisedWindowComesBackToItsOwnState) {
    const QSize size = dlg->size();
    // The state is set directly first and through showMaximized() after that. Events are pumped
    // each time before the check, so the window has had its chance to react to the change.
    dlg->setWindowState(dlg->windowState() | Qt::WindowMaximized);
    PumpEvents();
    EXPECT_FALSE(dlg->windowState() & Qt::WindowMaximized);
    dlg->showMaximized();
    PumpEvents();
    EXPECT_FALSE(dlg->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(dlg->size(), size);
}

}  // namespace
