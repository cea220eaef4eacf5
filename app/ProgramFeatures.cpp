// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ProgramFeatures.h"

#include <QMenu>

#include "access/CMainWindowAccess.h"
#include "contest/ContestWindowAttach.h"
#include "receiver/CReceiver.h"
#include "review/CRunReviewer.h"
#include "takes/CListRecorder.h"
#include "training/CCopySheet.h"
#include "ui/CTrainerDlg.h"

// Attaches the features one after another to a dialog that is already initialised, and returns a
// function that ends its contest. That function holds the dialog by reference, so it must be
// dropped before the dialog is destroyed.
std::function<void()> AttachProgramFeatures(CTrainerDlg& dlg, CReceiver& receiver) {
    receiver.Attach(dlg);
    AttachCopySheet(dlg);
    AttachRunReview(dlg);
    AttachContest(dlg, &receiver);
    if (QMenu* menu = dlg.SystemMenu()) CListRecorder::AddMenuItem(dlg, *menu);
    CMainWindowAccess::Attach(dlg);
    return [&dlg] { StopContestOf(&dlg); };
}
