// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's keyboard and screen-reader additions, offscreen.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <filesystem>

#include "access/AccessibleRoles.h"
#include "access/CAnnouncer.h"
#include "access/CMainWindowAccess.h"
#include "platform/CManualWaveOut.h"
#include "platform/CMciTestDevice.h"
#include "platform/CSpinButtonCtrl.h"
#include "platform/MessageBox.h"
#include "support/EngineFixture.h"
#include "support/WaveFiles.h"

namespace {

// Gives each test a shown and active dialog of its own, over a temporary folder with one call file
// in it. The folder, the message box recorder and the test devices are declared before dlg, so
// they are built before it and outlive it. Tests act through menus, keys or accessible actions and
// then check the dialog's own state.
class MainWindowAccessTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallAccessibleRoles();
        ASSERT_TRUE(WriteWaveFile(folder.File("k1abc.wav"), std::vector<std::int16_t>(4000, 900)));
        dlg = std::make_unique<CTrainerDlg>();
        g_pMainDlg = dlg.get();
        // The folder and the hook are set before Create, so they are in place for whatever it
        // does.
        dlg->m_callFolderOverride = folder.Path();
        dlg->m_attachReceiver = [](CTrainerDlg& d) { CMainWindowAccess::Attach(d); };
        dlg->Create();
        dlg->show();
        QApplication::setActiveWindow(dlg.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg.get()));
        // Attached through the hook above; null here would mean that it was never run.
        access = CMainWindowAccess::Of(*dlg);
        ASSERT_NE(access, nullptr);
    }
    void TearDown() override {
        if (dlg->m_bRunning) dlg->StopPileup();
        // Events still queued are handled while the dialog exists, and g_pMainDlg is cleared once
        // it is gone.
        PumpEvents();
        dlg.reset();
        g_pMainDlg = nullptr;
    }

    // The text has to match whole, ampersand included. A missing item gives null, and most callers
    // use the result unchecked.
    QAction* Item(QMenu* menu, const QString& text) const {
        for (QAction* a : menu->actions())
            if (a->text() == text) return a;
        return nullptr;
    }
    // Sends a key to the window as the window system does and reports the
    // popup menu it opened (closed again at once), if any.
    QMenu* MenuOpenedBy(int key, Qt::KeyboardModifiers modifiers) {
        QMenu* opened = nullptr;
        // Queued before the key is sent, because a popup may run an event loop of its own inside
        // sendEvent; the timer then fires in there and closes it. If not, it fires in PumpEvents
        // below, so opened is set before this returns.
        QTimer::singleShot(0, [&] {
            opened = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (opened) opened->close();
        });
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        // Sent to the window's handle and not to a widget, so that the key takes the usual route
        // through Qt to whatever has the focus.
        QCoreApplication::sendEvent(dlg->windowHandle(), &event);
        PumpEvents();
        return opened;
    }

    CTempFolder folder;
    CMessageBoxRecorder boxes;
    CManualWaveOut output;
    CMciTestDevice device;
    std::unique_ptr<CTrainerDlg> dlg;
    CMainWindowAccess* access = nullptr;
};

// The names are what a screen reader is given, looked up by control. The number field and its spin
// button share one name, which carries the value, 4 at the start.
TEST_F(MainWindowAccessTest, EveryControlHasASpokenNameAndThePicturesAreButtons) {
    const struct {
        int id;
        const char* name;
    } names[] = {
        {IDC_START, "Start pileup"},
        {IDC_STOP, "Stop"},
        {IDC_RECORD, "Record (hold Space)"},
        {IDC_PLAY, "Play (Tab)"},
        {IDC_SAVE, "Save (Enter)"},
        {IDC_DELETE, "Delete call file"},
        {IDC_CALLNAME, "Call name"},
        {IDC_CALLLOG, "Calls played"},
        {IDC_STATIONS, "Stations 4"},
        {IDC_STATIONS_SPIN, "Stations 4"},
        {IDC_SSB, "SSB"},
        {IDC_LOG, "Log"},
    };
    for (const auto& n : names) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(dlg->GetDlgItem(n.id));
        ASSERT_NE(a, nullptr) << n.name;
        EXPECT_EQ(a->text(QAccessible::Name), n.name);
    }
    // The value is read with the name, whichever way it changes.
    qobject_cast<CSpinButtonCtrl*>(dlg->GetDlgItem(IDC_STATIONS_SPIN))->Step(3);
    // Three steps up from 4.
    EXPECT_EQ(dlg->GetDlgItem(IDC_STATIONS)->accessibleName(), "Stations 7");

    // The same interface is asked before and after the start, so its state has to follow the
    // dialog and not be fixed when it is made.
    QAccessibleInterface* start = QAccessible::queryAccessibleInterface(dlg->GetDlgItem(IDC_START));
    EXPECT_EQ(start->role(), QAccessible::Button);
    EXPECT_FALSE(start->state().checked);
    dlg->StartPileup();
    ASSERT_TRUE(dlg->m_bRunning);
    EXPECT_TRUE(start->state().checked);
    EXPECT_TRUE(start->state().pressed);
    QAccessibleInterface* ssb = QAccessible::queryAccessibleInterface(dlg->GetDlgItem(IDC_SSB));
    // The options are locked while a pileup runs, and the reader is told so.
    EXPECT_TRUE(ssb->state().disabled);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(dlg->GetDlgItem(IDC_STATIONS_SPIN))->role(),
              QAccessible::SpinBox);
}

TEST_F(MainWindowAccessTest, MenuKeyAndShiftF10OpenTheWindowMenuOtherKeysDoNot) {
    EXPECT_EQ(MenuOpenedBy(Qt::Key_Menu, Qt::NoModifier), dlg->SystemMenu());
    EXPECT_EQ(MenuOpenedBy(Qt::Key_F10, Qt::ShiftModifier), dlg->SystemMenu());
    // F10 without Shift, and Menu with Control, must not open it: the modifiers count as well as
    // the key.
    EXPECT_EQ(MenuOpenedBy(Qt::Key_F10, Qt::NoModifier), nullptr);
    EXPECT_EQ(MenuOpenedBy(Qt::Key_Menu, Qt::ControlModifier), nullptr);
    // A window of its own keeps its Menu key.
    QWidget other;
    // The key goes to a second window this time, so a handler that took Menu for the whole
    // application would show up here.
    other.show();
    QMenu* opened = nullptr;
    QTimer::singleShot(0,
                       [&] { opened = qobject_cast<QMenu*>(QApplication::activePopupWidget()); });
    QKeyEvent event(QEvent::KeyPress, Qt::Key_Menu, Qt::NoModifier);
    QCoreApplication::sendEvent(other.windowHandle(), &event);
    PumpEvents();
    EXPECT_EQ(opened, nullptr);
}

TEST_F(MainWindowAccessTest, PileupMenuReachesWhatOnlyTheMouseDidAndFollowsTheControls) {
    QMenu* pileup = access->PileupMenu();
    ASSERT_NE(pileup, nullptr);
    // In the window menu before the separator that leads to About.
    const QList<QAction*> items = dlg->SystemMenu()->actions();
    // A submenu stands in its parent as its menuAction, so that is what is looked for. The bounds
    // are asserted before the next item is read.
    const qsizetype at = items.indexOf(pileup->menuAction());
    ASSERT_GE(at, 0);
    ASSERT_LT(at + 1, items.size());
    EXPECT_TRUE(items[at + 1]->isSeparator());

    // The menu is never really shown, so the signal that brings its entries up to date with the
    // controls is sent by hand.
    emit pileup->aboutToShow();
    QAction* noise = Item(pileup, "&Noise");
    QAction* ssb = Item(pileup, "&SSB");
    ASSERT_TRUE(noise && ssb);
    EXPECT_FALSE(noise->isChecked());
    EXPECT_TRUE(ssb->isChecked());
    // Noise goes from off to on and SSB from on to off, so both directions are seen to reach the
    // check boxes.
    noise->trigger();
    ssb->trigger();
    EXPECT_TRUE(qobject_cast<QCheckBox*>(dlg->GetDlgItem(IDC_NOISE))->isChecked());
    EXPECT_FALSE(qobject_cast<QCheckBox*>(dlg->GetDlgItem(IDC_SSB))->isChecked());

    QMenu* stations = Item(pileup, "St&ations")->menu();
    ASSERT_NE(stations, nullptr);
    // 9 differs from the 4 at the start; both the spin button's position and the field's text have
    // to follow.
    Item(stations, "9")->trigger();
    EXPECT_EQ(qobject_cast<CSpinButtonCtrl*>(dlg->GetDlgItem(IDC_STATIONS_SPIN))->GetPos(), 9);
    EXPECT_EQ(qobject_cast<QLineEdit*>(dlg->GetDlgItem(IDC_STATIONS))->text(), "9");

    Item(pileup, "S&tart")->trigger();
    ASSERT_TRUE(dlg->m_bRunning);
    // What was chosen in the menu has to arrive in the values the pileup runs with, not just in
    // the controls.
    EXPECT_EQ(dlg->m_nStations, 9);
    EXPECT_EQ(dlg->m_bNoise, 1);
    EXPECT_EQ(dlg->m_bSsb, 0);
    // While it runs the options are locked in the menu as in the window.
    emit pileup->aboutToShow();
    EXPECT_FALSE(Item(pileup, "S&tart")->isEnabled());
    EXPECT_TRUE(Item(pileup, "Sto&p")->isEnabled());
    // noise and stations were fetched before this second aboutToShow, so bringing the menu up to
    // date must keep its actions and not build new ones.
    EXPECT_FALSE(noise->isEnabled());
    EXPECT_FALSE(stations->isEnabled());
    // Triggering the locked entry must change nothing: the box stays checked, as it was set above.
    noise->trigger();
    EXPECT_TRUE(qobject_cast<QCheckBox*>(dlg->GetDlgItem(IDC_NOISE))->isChecked());
    Item(pileup, "Sto&p")->trigger();
    EXPECT_FALSE(dlg->m_bRunning);
    // Stopping from the menu must leave the picture button up, as after a click.
    EXPECT_EQ(dlg->ButtonIcon(IDC_STOP), IDI_STOP);

    Item(pileup, "Read the &log")->trigger();
    EXPECT_EQ(QApplication::focusWidget(), dlg->GetDlgItem(IDC_CALLLOG));
}

// The access additions also see the window's keys; this makes sure that Space, Tab and Escape
// still reach the dialog. Each key goes in as a separate press or release, since recording lasts
// as long as Space is down.
TEST_F(MainWindowAccessTest, TheWindowsOwnKeysStillActAsBefore) {
    auto key = [this](QEvent::Type type, int k) {
        QKeyEvent event(type, k, Qt::NoModifier);
        QCoreApplication::sendEvent(dlg->windowHandle(), &event);
        PumpEvents();
    };
    key(QEvent::KeyPress, Qt::Key_Space);
    EXPECT_EQ(dlg->m_bSpaceDown, 1);
    EXPECT_EQ(dlg->m_bRecording, 1);
    key(QEvent::KeyRelease, Qt::Key_Space);
    EXPECT_EQ(dlg->m_bSpaceDown, 0);
    EXPECT_EQ(dlg->m_bRecording, 0);
    key(QEvent::KeyPress, Qt::Key_Tab);
    EXPECT_EQ(dlg->m_bTabDown, 1);
    key(QEvent::KeyRelease, Qt::Key_Tab);
    // The focus may be on a child inside the call name control, so an ancestor counts as a match
    // too.
    QWidget* focus = QApplication::focusWidget();
    QWidget* field = dlg->GetDlgItem(IDC_CALLNAME);
    EXPECT_TRUE(focus && (focus == field || field->isAncestorOf(focus)));
    dlg->StartPileup();
    ASSERT_TRUE(dlg->m_bRunning);
    // The first Escape only stops the running pileup; with none running, the second ends the
    // dialog.
    key(QEvent::KeyPress, Qt::Key_Escape);
    EXPECT_FALSE(dlg->m_bRunning);
    EXPECT_FALSE(dlg->IsEnded());
    key(QEvent::KeyPress, Qt::Key_Escape);
    EXPECT_TRUE(dlg->IsEnded());
}

TEST_F(MainWindowAccessTest, DeleteFromTheMenuRemovesTheNamedCallFile) {
    // The name is in capitals while the file on disk is k1abc.wav, so this also checks that the
    // case does not matter. UpdateData(FALSE) carries the member to the control, where the
    // deletion can find it.
    dlg->m_strCallName = "K1ABC.WAV";
    dlg->UpdateData(FALSE);
    Item(access->PileupMenu(), "D&elete the call file named")->trigger();
    EXPECT_FALSE(std::filesystem::exists(folder.File("k1abc.wav")));
    EXPECT_EQ(dlg->ButtonIcon(IDC_DELETE), IDI_DELETE);
    // The deleting state must be over again, with the button's picture back up.
    EXPECT_EQ(dlg->m_bDeleting, 0);
}

TEST_F(MainWindowAccessTest, StartAndEndOfAPileupAreAnnounced) {
    dlg->StartPileup();
    ASSERT_TRUE(dlg->m_bRunning);
    // Asked for by the window, this is the same announcer that the dialog's additions speak
    // through.
    CAnnouncer* announcer = CAnnouncer::Of(dlg.get());
    EXPECT_EQ(announcer->Text(), "Pileup started, 4 stations");
    dlg->StopPileup();
    EXPECT_TRUE(announcer->Text().startsWith("Pileup stopped: "))
        << announcer->Text().toStdString();
    EXPECT_TRUE(announcer->Text().endsWith(" played"));
    // One for the start and one for the stop: a second message for either would show here.
    EXPECT_EQ(announcer->Count(), 2);
}

TEST_F(MainWindowAccessTest, PictureButtonsOfferThePressActionThatClicksThem) {
    // Gives null both for a control with no accessible interface and for one that offers no
    // actions, so the assertions cover either case.
    auto actions = [this](int id) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(dlg->GetDlgItem(id));
        return a && a->actionInterface() ? a->actionInterface() : nullptr;
    };
    const QString press = QAccessibleActionInterface::pressAction();
    for (int id : {IDC_START, IDC_STOP, IDC_PLAY, IDC_SAVE, IDC_DELETE}) {
        QAccessibleActionInterface* a = actions(id);
        ASSERT_NE(a, nullptr) << id;
        EXPECT_TRUE(a->actionNames().contains(press)) << id;
    }
    // Record records only while held: a press that lets go at once is none.
    ASSERT_NE(actions(IDC_RECORD), nullptr);
    // Press is not offered for Record, and asking for it all the same must not start a recording.
    EXPECT_FALSE(actions(IDC_RECORD)->actionNames().contains(press));
    actions(IDC_RECORD)->doAction(press);
    EXPECT_EQ(dlg->m_bRecording, 0);

    actions(IDC_START)->doAction(press);
    ASSERT_TRUE(dlg->m_bRunning);
    // Start keeps its lit picture while the pileup runs, unlike the other buttons, which come up
    // again.
    EXPECT_EQ(dlg->ButtonIcon(IDC_START), IDI_START_ON);
    actions(IDC_STOP)->doAction(press);
    EXPECT_FALSE(dlg->m_bRunning);
    // Pressed and let go, as a click: the picture is up again.
    EXPECT_EQ(dlg->ButtonIcon(IDC_STOP), IDI_STOP);

    dlg->m_strCallName = "K1ABC.WAV";
    dlg->UpdateData(FALSE);
    // The press has to do the whole deletion, as the menu entry does: the file gone and the
    // picture back up.
    actions(IDC_DELETE)->doAction(press);
    EXPECT_FALSE(std::filesystem::exists(folder.File("k1abc.wav")));
    EXPECT_EQ(dlg->ButtonIcon(IDC_DELETE), IDI_DELETE);
}

}  // namespace
