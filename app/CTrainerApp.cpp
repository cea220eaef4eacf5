// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CTrainerApp.h"

#include <QGuiApplication>

#include "access/AccessibleRoles.h"
#include "app/ProgramFeatures.h"
#include "receiver/CReceiver.h"
#include "receiver/ReceiverSettingsFile.h"
#include "startup/CCallFolderRule.h"
#include "startup/WindowTranslations.h"
#include "startup/CCallFolderSetup.h"
#include "ui/CTrainerDlg.h"

CTrainerApp theApp;

BOOL CTrainerApp::InitInstance() {
    // Every dialog of the application: light grey with black text.
    SetDialogBkColor(QColor(192, 192, 192), QColor(0, 0, 0));
    // Lets the desktop match the window to its desktop entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.voxhive.Voxhive"));
    // The windows beside the main one speak the user's language where it
    // has a translation (the first start's progress too); the main window's
    // texts are its own.
    InstallWindowTranslations();
    // An installed program's calls live in the user's data folder, made and
    // given sample calls on the first start.
    if (m_strCallFolder.empty()) CCallFolderSetup::Prepare(CCallFolderRule::ForThisProgram());
    // Before any control exists: Qt keeps the first description it makes of each.
    InstallAccessibleRoles();
    CTrainerDlg dlg;
    dlg.m_callFolderOverride = m_strCallFolder;
    CReceiver receiver(ReceiverSettingsPath());
    m_pReceiver = &receiver;
    dlg.m_attachReceiver = [this, &receiver](CTrainerDlg& d) {
        m_stopFeatures = AttachProgramFeatures(d, receiver, m_bOpenContest);
    };
    m_pMainWnd = &dlg;
    g_pMainDlg = &dlg;
    dlg.DoModal();
    // A contest session still running when the main window closed is
    // stopped as its Stop does, and so recorded.
    if (m_stopFeatures) m_stopFeatures();
    g_pMainDlg = nullptr;
    m_pMainWnd = nullptr;
    m_pReceiver = nullptr;
    m_stopFeatures = nullptr;
    return FALSE;
}

void CTrainerApp::OnEndSignal(int) { CloseAll(); }

void CTrainerApp::OnDisplayLost() { CloseAll(); }

void CTrainerApp::CloseAll() {
    // As two close commands would: the first stops a run (the copy sheet
    // records it, the contest window its session), the second ends what
    // still plays and gives back the rest.
    if (CTrainerDlg* dlg = g_pMainDlg) {
        if (dlg->m_bRunning) dlg->StopPileup();
        if (m_stopFeatures) m_stopFeatures();
        dlg->CloseDialog(IDCANCEL);
    }
    if (m_pReceiver) m_pReceiver->SavePending();
}
