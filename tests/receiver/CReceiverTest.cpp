// SPDX-License-Identifier: GPL-3.0-or-later
// The receiver window as the program has it, on an offscreen main dialog.

#include <gtest/gtest.h>

#include <QLabel>

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QWheelEvent>
#include <fstream>

#include "receiver/CReceiver.h"
#include "receiver/ReceiverSettingsFile.h"
#include "res/StringTable.h"
#include "support/ControlTips.h"
#include "support/EngineFixture.h"
#include "support/WaveFiles.h"

namespace {

// Drives the receiver and its window through Qt events and control calls, then checks the
// settings, the stored file and whether the main window reacted to the same input. The tests call
// Start themselves, so one can write a settings file before the receiver reads it. Start gives the
// dialog a callback that attaches the receiver, and g_pMainDlg is the shared pointer to that
// dialog, cleared again in TearDown. Calling TearDown and then Start on the same path stands for
// closing the program and starting it again.
class CReceiverTest : public ::testing::Test {
protected:
    // A main dialog as the program makes it, with the receiver attached.
    void Start() {
        receiver = std::make_unique<CReceiver>(path);
        dlg = std::make_unique<CTrainerDlg>();
        g_pMainDlg = dlg.get();
        dlg->m_callFolderOverride = calls.Path();
        // Has to be set before Create, as the menu and shortcut are expected to be there once
        // Start returns. The receiver is made first because the callback uses it.
        dlg->m_attachReceiver = [this](CTrainerDlg& d) { receiver->Attach(d); };
        dlg->Create();
        PumpEvents();
    }
    // Also called in the middle of a test to end a program run. Running it twice does no harm,
    // since resetting an empty pointer does nothing. The receiver goes before the dialog it was
    // attached to.
    void TearDown() override {
        receiver.reset();
        dlg.reset();
        g_pMainDlg = nullptr;
    }
    static void Type(QWidget* w, int key) {
        for (auto type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, key, Qt::NoModifier);
            QCoreApplication::sendEvent(w->window()->windowHandle(), &event);
        }
    }

    CTempFolder config;
    CTempFolder calls;
    // Built from config, which must therefore stay declared above it: members are initialized in
    // the order of their declaration.
    std::string path = config.File("voxhive/receiver.conf");
    CMessageBoxRecorder boxes;
    std::unique_ptr<CReceiver> receiver;
    std::unique_ptr<CTrainerDlg> dlg;
};

TEST_F(CReceiverTest, MenuItemBeforeAboutAndShortcutOpenTheWindow) {
    Start();
    const QList<QAction*> items = dlg->SystemMenu()->actions();
    // The checks below index back from the end, down to size - 3, so a shorter list must stop the
    // test here.
    ASSERT_GE(items.size(), 3);
    EXPECT_EQ(items.back()->text().toStdString(), LoadStringText(IDS_ABOUTBOX));
    EXPECT_TRUE(items[items.size() - 2]->isSeparator());
    EXPECT_EQ(items[items.size() - 3], receiver->MenuAction());
    EXPECT_EQ(receiver->MenuAction()->text(), QStringLiteral("&Receiver..."));

    dlg->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg.get()));
    dlg->activateWindow();
    // The key goes to the main dialog with no menu open, so it is the shortcut itself that opens
    // the window.
    QTest::keyClick(dlg.get(), Qt::Key_R, Qt::ControlModifier);
    ASSERT_NE(receiver->Window(), nullptr);
    EXPECT_TRUE(receiver->Window()->isVisible());
    EXPECT_TRUE(WindowOwnsKeys(receiver->Window()));
}

TEST_F(CReceiverTest, KeysTypedInTheWindowAreItsOwn) {
    Start();
    dlg->show();
    receiver->ShowWindow();
    CReceiverWindow* w = receiver->Window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    for (int key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Tab}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        // Sent to the window handle and not to a widget, so the key takes the whole way from the
        // window to the focused control.
        QCoreApplication::sendEvent(w->windowHandle(), &press);
        // The main window's rules (Space records, Enter saves, Tab plays) do not act.
        EXPECT_EQ(dlg->m_bSpaceDown + dlg->m_bEnterDown + dlg->m_bTabDown, 0) << key;
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QCoreApplication::sendEvent(w->windowHandle(), &release);
    }
    // Looked at after the releases too, so neither half of a key stroke may have started a
    // recording or playback.
    EXPECT_EQ(dlg->m_bRecording, 0);
    EXPECT_EQ(dlg->m_bPlaying, 0);
}

TEST_F(CReceiverTest, WheelAndKeysStepTheRitAndZeroClearsIt) {
    Start();
    receiver->ShowWindow();
    CReceiverWindow* w = receiver->Window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    w->RitBox()->setFocus();
    QTest::keyClick(w->RitBox(), Qt::Key_Up);
    QTest::keyClick(w->RitBox(), Qt::Key_Up);
    // Two steps of 10 Hz each.
    EXPECT_EQ(receiver->Settings().ritHz, 20);
    QTest::keyClick(w->RitBox(), Qt::Key_PageDown);
    // Page Down is ten steps, so 20 - 100 = -80.
    EXPECT_EQ(receiver->Settings().ritHz, -80);

    // A wheel notch over any part of the window is one step.
    const QPoint at = w->GainBox()->geometry().topLeft() - QPoint(4, 4);
    QWheelEvent wheel(at, w->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w, &wheel);
    // An angle of 120 is one notch in Qt; a negative one steps down, from -80 to -90.
    EXPECT_EQ(receiver->Settings().ritHz, -90);
    QWheelEvent wheelOnRit(QPointF(5, 5), w->RitBox()->mapToGlobal(QPoint(5, 5)), QPoint(),
                           QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w->RitBox(), &wheelOnRit);
    // One step up from -90. If the box and the window both acted on the same notch, this would be
    // -70.
    EXPECT_EQ(receiver->Settings().ritHz, -80);

    // Typed off the raster, it lands on the nearest 10 Hz.
    w->RitBox()->setValue(-304);
    EXPECT_EQ(receiver->Settings().ritHz, -300);

    QTest::mouseClick(w->ZeroButton(), Qt::LeftButton);
    EXPECT_EQ(receiver->Settings().ritHz, 0);

    // Shown as a radio shows it, and typed the same way.
    struct Shown {
        int hz;
        const char* text;
    } shown[] = {{300, "+300 Hz"}, {-300, "-300 Hz"}, {0, "0 Hz"}};
    for (const Shown& c : shown) {
        w->RitBox()->setValue(c.hz);
        EXPECT_EQ(w->RitBox()->text().toStdString(), c.text);
    }
    // With the old text selected, the typed one replaces it, and Return then commits it.
    w->RitBox()->selectAll();
    QTest::keyClicks(w->RitBox(), "+250");
    QTest::keyClick(w->RitBox(), Qt::Key_Return);
    EXPECT_EQ(receiver->Settings().ritHz, 250);
}

TEST_F(CReceiverTest, SettingsAreKeptBetweenProgramStarts) {
    Start();
    receiver->ShowWindow();
    CReceiverWindow* w = receiver->Window();
    w->RitBox()->setValue(-300);
    w->GainBox()->setValue(-6);
    w->HissCheck()->setChecked(true);
    w->HissBox()->setValue(-25);
    w->FilterCheck()->setChecked(true);
    w->LowBox()->setValue(250);
    w->HighBox()->setValue(2500);
    // The release time can be set only while the AGC is on: the box is disabled here and enabled
    // after the click below.
    EXPECT_FALSE(w->ReleaseBox()->isEnabled());
    w->AgcCheck()->click();
    EXPECT_TRUE(w->AgcCheck()->isChecked());
    EXPECT_TRUE(w->ReleaseBox()->isEnabled());
    w->ReleaseBox()->setValue(1500);
    EXPECT_TRUE(w->HissBox()->isEnabled());
    // Written shortly after the change, without closing anything.
    ASSERT_TRUE(PumpUntil([&] { return std::filesystem::exists(path); }, 3000));
    TearDown();

    // Both objects are new, so the values below can only have come from the file.
    Start();
    const ReceiverSettings& s = receiver->Settings();
    EXPECT_EQ(s.ritHz, -300);
    EXPECT_EQ(s.gainDb, -6);
    EXPECT_TRUE(s.hissOn);
    EXPECT_EQ(s.hissDb, -25);
    EXPECT_TRUE(s.filterOn);
    EXPECT_EQ(s.filterLowHz, 250);
    EXPECT_EQ(s.filterHighHz, 2500);
    EXPECT_TRUE(s.agcOn);
    EXPECT_EQ(s.agcReleaseMs, 1500);
    receiver->ShowWindow();
    // The controls must show the stored values as well, not just the receiver hold them.
    EXPECT_EQ(receiver->Window()->Settings(), s);
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(CReceiverTest, DamagedSettingsFileIsReportedAndTheDefaultsUsed) {
    // An output stream does not create folders, and Start, which might lead to one, has not run
    // yet.
    std::filesystem::create_directories(config.File("voxhive"));
    {
        std::ofstream out(path);
        // The first line is valid by itself. Its RIT of -300 must still not survive, as one bad
        // line makes the whole file give way to the defaults.
        out << "rit=-300\nfilter=sometimes\n";
    }
    Start();
    // Reported once the dialog's own start-up is over.
    EXPECT_TRUE(PumpUntil([&] { return !boxes.Boxes().empty(); }, 3000));
    EXPECT_EQ(receiver->Settings(), ReceiverSettings{});
    const std::vector<std::string> texts = boxes.Texts();
    // Exactly one box: the fault is reported once, and the lines below index the first entry.
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find("The receiver settings could not be read"), std::string::npos);
    EXPECT_NE(texts[0].find("line 2"), std::string::npos);
    // The program's name, not the executable's, for a box of the receiver.
    EXPECT_EQ(boxes.Boxes()[0].caption, "Voxhive");
    // The program goes on: the window opens at the defaults and says why.
    receiver->ShowWindow();
    EXPECT_EQ(receiver->Window()->Settings(), ReceiverSettings{});
    EXPECT_EQ(dlg->m_bRunning, 0);
}

TEST_F(CReceiverTest, AFilterEdgeTypedOutOfRangeIsBroughtToItsEndAndSaid) {
    Start();
    receiver->ShowWindow();
    CReceiverWindow* w = receiver->Window();
    w->FilterCheck()->setChecked(true);
    struct Case {
        QSpinBox* box;
        const char* typed;
        int value;
        // Whether the status line must name the value the box ended on.
        bool said;
    };
    // The rows share one window and run in order, so each box keeps the value of its last row; the
    // two checks after the loop rely on that.
    const Case cases[] = {
        {w->HighBox(), "5000", ReceiverSettings::kHighEdgeMaxHz, true},
        {w->HighBox(), "900", ReceiverSettings::kHighEdgeMinHz, true},
        {w->LowBox(), "50", ReceiverSettings::kLowEdgeMinHz, true},
        {w->LowBox(), "9999", ReceiverSettings::kLowEdgeMaxHz, true},
        {w->LowBox(), "250", 250, false},
    };
    for (const Case& c : cases) {
        // Cleared for each row, so a message left by the row before cannot pass for a new one.
        w->SetStatus(QString());
        QLineEdit* edit = c.box->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        c.box->setFocus();
        // Keys go to the line edit inside the spin box, as setValue would clamp the number itself
        // and skip the handling of typed text.
        edit->selectAll();
        QTest::keyClicks(edit, c.typed);
        QTest::keyClick(edit, Qt::Key_Return);
        PumpEvents();
        EXPECT_EQ(c.box->value(), c.value) << c.typed;
        EXPECT_EQ(c.box->text(), QString::number(c.value) + " Hz") << c.typed;
        const QLabel* status = w->findChild<QLabel*>("receiverStatus");
        ASSERT_NE(status, nullptr);
        // Compared with said in both directions: a value within range must not produce a message
        // either.
        EXPECT_EQ(status->text().contains(QString::number(c.value) + " Hz."), c.said) << c.typed;
    }
    EXPECT_EQ(receiver->Settings().filterHighHz, ReceiverSettings::kHighEdgeMinHz);
    EXPECT_EQ(receiver->Settings().filterLowHz, 250);
}

// Does without Start, so no receiver is made and the callback stays unset. The test sets
// g_pMainDlg itself and must clear it before plain goes out of scope, or the pointer would dangle.
TEST_F(CReceiverTest, DialogWithoutTheReceiverKeepsItsMenu) {
    CTrainerDlg plain;
    g_pMainDlg = &plain;
    plain.m_callFolderOverride = calls.Path();
    plain.Create();
    const QList<QAction*> items = plain.SystemMenu()->actions();
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[0]->text(), QStringLiteral("Mi&nimize"));
    EXPECT_EQ(items[1]->text(), QStringLiteral("&Close"));
    EXPECT_TRUE(items[2]->isSeparator());
    // No actions on the dialog itself means that no receiver shortcut was left on it.
    EXPECT_TRUE(plain.actions().isEmpty());
    g_pMainDlg = nullptr;
}

TEST_F(CReceiverTest, EveryControlHasATipAndTheSameDescription) {
    Start();
    receiver->ShowWindow();
    ASSERT_NE(receiver->Window(), nullptr);
    // Comparing with an empty list, and not just testing for one, makes a failure print the
    // controls concerned.
    EXPECT_EQ(ControlsWithoutTips(receiver->Window()), std::vector<std::string>{});
}

}  // namespace
