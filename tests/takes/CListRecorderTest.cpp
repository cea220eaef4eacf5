// SPDX-License-Identifier: GPL-3.0-or-later
// Recording a call list in the main window, key by key through the window's
// keyboard filter, with the test sound device behind the recorder.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMenu>
#include <QTest>
#include <QWindow>
#include <cmath>
#include <filesystem>

#include "access/CAnnouncer.h"
#include "contest/CContestEngine.h"
#include "contest/OperatorMessages.h"
#include "library/WaveReader.h"
#include "platform/CManualWaveOut.h"
#include "platform/CMciTestDevice.h"
#include "recorder/MciCommands.h"
#include "support/EngineFixture.h"
#include "support/WaveFiles.h"
#include "takes/CListRecorder.h"
#include "takes/CTakeShaper.h"

namespace fs = std::filesystem;

namespace {

// What the microphone hears: 0.3 s of quiet, 0.5 s of a 700 Hz call, quiet on.
std::vector<std::int16_t> SpokenCall(int amplitude) {
    std::vector<std::int16_t> s(11025 * 3, 0);
    for (int i = 3308; i < 3308 + 5512; ++i) {
        s[i] = static_cast<std::int16_t>(
            std::lround(amplitude * std::sin(2 * M_PI * 700.0 * i / 11025)));
    }
    return s;
}

class CListRecorderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(WriteWaveFile(folder.File("k1a.wav"), std::vector<std::int16_t>(4000, 1000)));
        const std::string list = "# calls\nK1ABC\nDL2../X\ng4xyz/p\nW1AW\n";
        ASSERT_TRUE(WriteFileBytes(ListPath(), WaveBytes(list.begin(), list.end())));
        dlg = std::make_unique<CTrainerDlg>();
        g_pMainDlg = dlg.get();
        dlg->m_callFolderOverride = folder.Path();
        // As the program attaches it.
        dlg->m_attachReceiver = [](CTrainerDlg& d) {
            CListRecorder::AddMenuItem(d, *d.SystemMenu());
        };
        dlg->Create();
        dlg->show();
        QApplication::setActiveWindow(dlg.get());
        dlg->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg.get()));
        recorder = CListRecorder::Of(*dlg);
        ASSERT_NE(recorder, nullptr);
    }
    void TearDown() override {
        if (dlg->m_bRecording) dlg->StopRecording();
        if (dlg->m_bPlaying) dlg->StopPlayback();
        PumpEvents();
        dlg.reset();
        g_pMainDlg = nullptr;
    }

    std::string ListPath() const { return folder.File("list.txt"); }
    void Key(QEvent::Type type, int key) {
        QKeyEvent event(type, key, Qt::NoModifier, QString());
        QCoreApplication::sendEvent(dlg->windowHandle(), &event);
        PumpEvents();
    }
    void Press(int key) {
        Key(QEvent::KeyPress, key);
        Key(QEvent::KeyRelease, key);
    }
    // Holds Space while the device hears the call, then lets go.
    void RecordCall(int amplitude = 6000) {
        device.SetSignal(SpokenCall(amplitude));
        Key(QEvent::KeyPress, Qt::Key_Space);
        ASSERT_TRUE(dlg->m_bRecording);
        device.Advance(1200);
        Key(QEvent::KeyRelease, Qt::Key_Space);
        ASSERT_FALSE(dlg->m_bRecording);
    }
    std::string Field() const { return dlg->m_comboCallName.GetWindowText(); }
    std::string Title() const { return dlg->windowTitle().toStdString(); }
    std::vector<std::int16_t> Samples(const std::string& name) const {
        short* samples = nullptr;
        unsigned bytes = 0;
        if (!ReadWaveFileQuiet(nullptr, folder.File(name).c_str(), &samples, &bytes)) return {};
        return std::vector<std::int16_t>(samples, samples + bytes / 2);
    }

    CTempFolder folder;
    CMessageBoxRecorder boxes;
    CManualWaveOut output;
    CMciTestDevice device;
    std::unique_ptr<CTrainerDlg> dlg;
    CListRecorder* recorder = nullptr;
};

int Peak(const std::vector<std::int16_t>& s) {
    int peak = 0;
    for (std::int16_t x : s) peak = std::max(peak, std::abs(int(x)));
    return peak;
}

}  // namespace

TEST_F(CListRecorderTest, MenuItemComesBeforeTheSeparatorAndAbout) {
    const QList<QAction*> actions = dlg->SystemMenu()->actions();
    ASSERT_GE(actions.size(), 3);
    EXPECT_EQ(actions[actions.size() - 3]->text(), CListRecorder::kMenuText);
    EXPECT_TRUE(actions[actions.size() - 2]->isSeparator());
    EXPECT_EQ(actions.back()->text(), "&About Voxhive...");
    EXPECT_EQ(Title(), "Voxhive");
}

TEST_F(CListRecorderTest, RecordSaveSkipKeyByKey) {
    ASSERT_TRUE(recorder->Enter(ListPath()));
    // The bad line is reported, the good ones kept.
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_NE(boxes.Texts()[0].find("list.txt:3: \"DL2../X\" cannot be a file name"),
              std::string::npos)
        << boxes.Texts()[0];
    boxes.Clear();
    EXPECT_EQ(Field(), "K1ABC");
    EXPECT_EQ(Title(), "Voxhive - 1 of 3");

    // Enter before anything is recorded saves nothing.
    Press(Qt::Key_Return);
    EXPECT_FALSE(fs::exists(folder.File("K1ABC.WAV")));
    EXPECT_EQ(Title(), "Voxhive - 1 of 3");

    // Space held records; its release leaves the call in the field.
    RecordCall();
    EXPECT_EQ(Field(), "K1ABC");
    // Tab plays the take again.
    const int plays = device.PlayCount();
    Press(Qt::Key_Tab);
    EXPECT_EQ(device.PlayCount(), plays + 1);
    PumpUntil([&] { return !dlg->m_bPlaying; }, 2000);
    EXPECT_FALSE(dlg->m_bPlaying);
    // Enter saves it trimmed and normalised, and moves on.
    Press(Qt::Key_Return);
    const std::vector<std::int16_t> saved = Samples("K1ABC.WAV");
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(Peak(saved), CTakeShaper::kTargetPeak);
    EXPECT_NEAR(double(saved.size()), 5512.0 + 2 * CTakeShaper::kMarginSamples, 40.0);
    EXPECT_FALSE(fs::exists(folder.File("tempwav.tmp")));
    EXPECT_EQ(Field(), "G4XYZ/P");
    EXPECT_EQ(Title(), "Voxhive - 2 of 3");
    EXPECT_NE(dlg->m_comboCallName.FindString(-1, "K1ABC.WAV"), CB_ERR);
    EXPECT_TRUE(boxes.Texts().empty());

    // Page Down skips a call, leaving the field's list alone.
    Press(Qt::Key_PageDown);
    EXPECT_EQ(Field(), "W1AW");
    EXPECT_EQ(Title(), "Voxhive - 3 of 3");
    EXPECT_FALSE(fs::exists(folder.File("G4XYZP.WAV")));

    // The last call saved ends the list and the mode.
    RecordCall();
    Press(Qt::Key_Return);
    EXPECT_TRUE(fs::exists(folder.File("W1AW.WAV")));
    EXPECT_FALSE(recorder->IsActive());
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_EQ(boxes.Texts()[0], "The call list is done: 2 saved, 1 skipped.");
    EXPECT_EQ(Title(), "Voxhive");
    EXPECT_EQ(dlg->m_pRecorderHook, nullptr);
}

TEST_F(CListRecorderTest, SilentTakeIsRefusedAndAnExistingFileReplacedOnlyAfterAQuestion) {
    ASSERT_TRUE(recorder->Enter(ListPath()));
    boxes.Clear();
    // Nothing said: refused, the call stays.
    RecordCall(0);
    Press(Qt::Key_Return);
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_NE(boxes.Texts()[0].find("Nothing louder than the background"), std::string::npos);
    EXPECT_FALSE(fs::exists(folder.File("K1ABC.WAV")));
    EXPECT_EQ(Field(), "K1ABC");
    boxes.Clear();

    // An old k1abc.wav: answered No, it stays as it was and so does the call.
    const WaveBytes old = MakeWaveBytes({1, 2, 3});
    ASSERT_TRUE(WriteFileBytes(folder.File("k1abc.wav"), old));
    RecordCall();
    boxes.SetQuestionAnswer(IDNO);
    Press(Qt::Key_Return);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "k1abc.wav is there already. Replace it with the new take?");
    EXPECT_EQ(boxes.Boxes()[0].type, MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(ReadFileBytes(folder.File("k1abc.wav")), old);
    EXPECT_EQ(Title(), "Voxhive - 1 of 3");
    // Yes: replaced under its own name, no second file for the call.
    boxes.SetQuestionAnswer(IDYES);
    Press(Qt::Key_Return);
    EXPECT_NE(ReadFileBytes(folder.File("k1abc.wav")), old);
    EXPECT_EQ(Peak(Samples("k1abc.wav")), CTakeShaper::kTargetPeak);
    EXPECT_FALSE(fs::exists(folder.File("K1ABC.WAV")));
    EXPECT_EQ(Title(), "Voxhive - 2 of 3");
}

TEST_F(CListRecorderTest, EscapeLeavesTheModeAndTheWindowIsAsBefore) {
    ASSERT_TRUE(recorder->Enter(ListPath()));
    RecordCall();
    Press(Qt::Key_Escape);
    EXPECT_FALSE(recorder->IsActive());
    EXPECT_FALSE(dlg->IsEnded()) << "Escape in the mode closed the window";
    EXPECT_EQ(Title(), "Voxhive");
    EXPECT_EQ(Field(), "");
    EXPECT_EQ(dlg->m_pRecorderHook, nullptr);

    // The recorder's own rules again: Enter with a typed name renames the
    // take untouched, Page Down does not skip anything, Escape closes.
    const std::vector<std::int16_t> take = Samples("tempwav.tmp");
    ASSERT_FALSE(take.empty());
    dlg->m_strCallName = "w1aw";
    dlg->UpdateData(FALSE);
    Press(Qt::Key_Return);
    EXPECT_EQ(Samples("W1AW.WAV"), take);
    Press(Qt::Key_Escape);
    EXPECT_TRUE(dlg->IsEnded());
}

TEST_F(CListRecorderTest, TheMenuItemLeavesTooAndAListWithoutCallsIsRefused) {
    ASSERT_TRUE(recorder->Enter(ListPath()));
    QAction* item = nullptr;
    for (QAction* a : dlg->SystemMenu()->actions()) {
        if (a->text() == CListRecorder::kLeaveMenuText) item = a;
    }
    ASSERT_NE(item, nullptr);
    item->trigger();
    EXPECT_FALSE(recorder->IsActive());
    EXPECT_EQ(item->text(), CListRecorder::kMenuText);

    boxes.Clear();
    ASSERT_TRUE(WriteFileBytes(folder.File("none.txt"), WaveBytes{'#', '\n'}));
    EXPECT_FALSE(recorder->Enter(folder.File("none.txt")));
    EXPECT_FALSE(recorder->Enter(folder.File("missing.txt")));
    ASSERT_EQ(boxes.Texts().size(), 2u);
    EXPECT_NE(boxes.Texts()[0].find("holds no call sign"), std::string::npos);
    EXPECT_NE(boxes.Texts()[1].find("Cannot read the call list"), std::string::npos);
    EXPECT_EQ(dlg->m_pRecorderHook, nullptr);
    EXPECT_EQ(Title(), "Voxhive");
}

TEST_F(CListRecorderTest, BadLinesAreShownAsTextCutShortWithTheCountOfTheRestKept) {
    // A NUL and a terminal escape in bad lines, a line of 200,000 characters,
    // and more bad lines than the box lists.
    std::string list = "K1ABC\nA";
    list += '\0';
    list += "B\n\x1b[2J!\n" + std::string(200000, 'Q') + "!\n";
    for (int i = 0; i < 20; ++i) list += "bad" + std::to_string(i) + "!\n";
    ASSERT_TRUE(WriteFileBytes(ListPath(), WaveBytes(list.begin(), list.end())));
    ASSERT_TRUE(recorder->Enter(ListPath()));
    ASSERT_EQ(boxes.Texts().size(), 1u);
    const std::string text = boxes.Texts()[0];
    EXPECT_EQ(text.find('\0'), std::string::npos);
    EXPECT_EQ(text.find('\x1b'), std::string::npos);
    EXPECT_NE(text.find("\\0"), std::string::npos) << text;
    EXPECT_NE(text.find("\\x1b[2J"), std::string::npos) << text;
    EXPECT_LT(text.size(), 4000u);
    EXPECT_NE(text.find("... and 13 more"), std::string::npos) << text;
    recorder->Leave();

    // A list larger than a call list may be is refused before it is read.
    ASSERT_TRUE(WriteFileBytes(ListPath(), WaveBytes(2 << 20, 'K')));
    boxes.Clear();
    EXPECT_FALSE(recorder->Enter(ListPath()));
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_NE(boxes.Texts()[0].find("larger than the 1 MB a call list may hold"), std::string::npos)
        << boxes.Texts()[0];
}

TEST_F(CListRecorderTest, EachCallToSayIsAnnounced) {
    ASSERT_TRUE(recorder->Enter(ListPath()));
    CAnnouncer* announcer = CAnnouncer::Of(dlg.get());
    EXPECT_EQ(announcer->Text(), "Say K1ABC, 1 of 3");
    Press(Qt::Key_PageDown);
    EXPECT_EQ(announcer->Text(), "Say G4XYZ/P, 2 of 3");
    // A take leaves the same call up: it is not said again.
    const int said = announcer->Count();
    RecordCall();
    EXPECT_EQ(announcer->Count(), said);
    Press(Qt::Key_Return);
    EXPECT_EQ(announcer->Text(), "Say W1AW, 3 of 3");
    // A list entered again starts from its first call, said anew.
    recorder->Leave();
    ASSERT_TRUE(recorder->Enter(ListPath()));
    EXPECT_EQ(announcer->Text(), "Say K1ABC, 1 of 3");
    EXPECT_EQ(announcer->Count(), said + 2);
}

TEST_F(CListRecorderTest, ContestMessagesLandInTheirFolderAndTheContestSendsThem) {
    // The folder is made on the way.
    const std::string messages = folder.File("voxhive/messages");
    ASSERT_TRUE(recorder->EnterMessages(MessageTakes("N0XX"), messages));
    EXPECT_EQ(Field(), "CQ contest N0XX");
    EXPECT_EQ(Title(), "Voxhive - 1 of 10");
    RecordCall();
    Press(Qt::Key_Return);
    EXPECT_EQ(Field(), "Thank you N0XX");
    // Quiet and loud takes alike come out at the one level.
    RecordCall(1500);
    Press(Qt::Key_Return);
    EXPECT_EQ(Field(), "N0XX");
    RecordCall(20000);
    Press(Qt::Key_Return);
    // Every message of the keys follows; these are skipped.
    const std::vector<std::string> rest = {"Sorry, QSO before, thank you N0XX",
                                           "QRZ? N0XX",
                                           "Again?",
                                           "Your own message for F9",
                                           "Your own message for F10",
                                           "Your own message for F11",
                                           "Your own message for F12"};
    for (const std::string& say : rest) {
        EXPECT_EQ(Field(), say);
        Press(Qt::Key_PageDown);
    }
    EXPECT_FALSE(recorder->IsActive());
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_EQ(boxes.Texts()[0], "Your messages are done: 3 saved, 7 skipped.");
    EXPECT_EQ(Title(), "Voxhive");
    for (const char* name : {"CQ.WAV", "TU.WAV", "MYCALL.WAV"}) {
        const std::vector<std::int16_t> saved = Samples(std::string("voxhive/messages/") + name);
        ASSERT_FALSE(saved.empty()) << name;
        EXPECT_EQ(Peak(saved), CTakeShaper::kTargetPeak) << name;
        EXPECT_NEAR(double(saved.size()), 5512.0 + 2 * CTakeShaper::kMarginSamples, 40.0) << name;
        // Nothing of them in the call folder or the field's list of calls.
        EXPECT_FALSE(fs::exists(folder.File(name))) << name;
        EXPECT_EQ(dlg->m_comboCallName.FindString(-1, name), CB_ERR) << name;
    }

    // The contest's CQ is the recorded take, not speech (which would say
    // "CQ contest" and the call, far longer than the half-second take).
    const std::size_t cq = Samples("voxhive/messages/CQ.WAV").size();
    ContestSettings settings;
    settings.mycall = "N0XX";
    settings.seed = 5;
    settings.minutes = 1;
    settings.callFolder = folder.Path();
    settings.messageFolder = messages;
    settings.operatorVoice = {"flite", "kal", 100, 100};
    CContestEngine engine(ReadCallSamples);
    std::string error;
    ASSERT_TRUE(engine.Start(settings, error)) << error;
    ContestAction action;
    action.kind = ContestActionKind::kCq;
    engine.Apply(action, engine.Position());
    std::vector<std::int16_t> block(512);
    const Transmission* sent = nullptr;
    ContestSnapshot snap;
    for (int i = 0; i < 200 && !sent; ++i) {
        engine.Generate(block.data(), block.size());
        snap = engine.Snapshot();
        for (const Transmission& t : snap.timeline)
            if (t.who == "operator" && t.text == "CQ" && t.end <= snap.position) sent = &t;
    }
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(static_cast<std::size_t>(sent->end - sent->start), cq);
}
