// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/ContestWindowAttach.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

#include "contest/CContestWindow.h"
#include "contest/ContestSettings.h"
#include "contest/OperatorMessages.h"
#include "platform/MessageBox.h"
#include "receiver/CReceiver.h"
#include "takes/CListRecorder.h"
#include "ui/CTrainerDlg.h"
#include "workspace/WindowMenu.h"

// Ties the contest window to the main window's menu, shortcut and pileup start. The window is made
// when the action first fires and is found again among the main window's direct children, so no
// pointer to it is kept here. Pileup and contest watch each other from both sides: the contest
// window gets a hook that tells whether a pileup plays, and the dialog gets one that refuses a
// pileup while a contest runs. The hooks hold the dialog and the receiver without owning them, so
// both must outlive their use.
CContestWindow* ContestWindowOf(QWidget* mainWindow) {
    return mainWindow->findChild<CContestWindow*>(QString(), Qt::FindDirectChildrenOnly);
}

void StopContestOf(QWidget* mainWindow) {
    CContestWindow* window = ContestWindowOf(mainWindow);
    if (window && window->Running()) window->StopSession();
}

namespace {

CContestWindow* MakeWindow(CTrainerDlg& dlg, CReceiver* receiver) {
    if (CContestWindow* window = ContestWindowOf(&dlg)) return window;
    ContestWindowHooks hooks;
    hooks.pileupPlaying = [&dlg] { return dlg.m_bRunning != 0; };
    hooks.callFolder = [&dlg] { return dlg.CallFolder(); };
    // With a null receiver both hooks stay empty, so the window has to test them before a call.
    if (receiver) {
        hooks.receiver = [receiver] { return receiver->Settings(); };
        hooks.applyReceiver = [receiver](const ReceiverSettings& s) { receiver->Apply(s); };
    }
    hooks.recordMessages = [&dlg](const std::string& mycall, const std::string& folder) {
        CListRecorder* recorder = CListRecorder::Of(dlg);
        if (!recorder) return;
        // The recorder's keys are the main window's.
        dlg.raise();
        dlg.activateWindow();
        recorder->EnterMessages(MessageTakes(mycall), folder);
    };
    return new CContestWindow(&dlg, std::move(hooks), CContestHistory::DefaultPath(), {});
}

}  // namespace

QAction* AttachContest(CTrainerDlg& dlg, CReceiver* receiver) {
    auto* action =
        new QAction(QCoreApplication::translate("ContestWindowAttach", "Con&test..."), &dlg);
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    action->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(action, &QAction::triggered, &dlg,
                     [&dlg, receiver] { MakeWindow(dlg, receiver)->ShowBeside(); });
    // Added to the dialog itself, so the shortcut works even when there is no system menu to hold
    // the action.
    dlg.addAction(action);
    if (QMenu* menu = dlg.SystemMenu()) InsertBeforeAbout(*menu, action);
    dlg.m_pileupStartAllowed = [&dlg] {
        // Looked up at each pileup start, since the window usually does not exist yet when this is
        // attached. No window means nothing to refuse.
        CContestWindow* window = ContestWindowOf(&dlg);
        if (!window || !window->Running()) return true;
        ShowMessageBox(&dlg, "A contest is playing: stop it before starting a pileup.", nullptr,
                       MB_OK);
        return false;
    };
    return action;
}
