// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ProgramFeatures.h"

#include <QAction>
#include <QMenu>
#include <QTimer>

#include "access/CKeysWindow.h"
#include "access/CMainWindowAccess.h"
#include "contest/CContestWindow.h"
#include "contest/ContestWindowAttach.h"
#include "receiver/CReceiver.h"
#include "review/CRunReviewer.h"
#include "takes/CListRecorder.h"
#include "training/CCopySheet.h"
#include "ui/CTrainerDlg.h"
#include "voice/CTalkKey.h"

// Fits the main window with its features and returns a function that stops the contest. The
// contest is given the receiver, which is attached to the window first. The returned function
// keeps a reference to dlg, so it must not be called once the window is gone.
std::function<void()> AttachProgramFeatures(CTrainerDlg& dlg, CReceiver& receiver,
                                            bool openContest) {
    receiver.Attach(dlg);
    AttachCopySheet(dlg);
    AttachRunReview(dlg);
    QAction* contest = AttachContest(dlg, &receiver);
    // The talk key goes on the contest window once the action has made it.
    QObject::connect(contest, &QAction::triggered, &dlg, [&dlg] {
        if (CContestWindow* window = ContestWindowOf(&dlg)) CTalkKey::Attach(*window);
    });
    // Waits for the event loop, then takes the same path as a click, talk key included.
    if (openContest) QTimer::singleShot(0, contest, &QAction::trigger);
    if (QMenu* menu = dlg.SystemMenu()) CListRecorder::AddMenuItem(dlg, *menu);
    CMainWindowAccess::Attach(dlg);
    CKeysWindow::Attach(dlg);
    return [&dlg] { StopContestOf(&dlg); };
}
