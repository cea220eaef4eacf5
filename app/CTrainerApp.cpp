#include "app/CTrainerApp.h"

#include "receiver/CReceiver.h"
#include "receiver/ReceiverSettingsFile.h"
#include "ui/CTrainerDlg.h"

CTrainerApp theApp;

BOOL CTrainerApp::InitInstance() {
    // Every dialog of the application: light grey with black text.
    SetDialogBkColor(QColor(192, 192, 192), QColor(0, 0, 0));
    CTrainerDlg dlg;
    CReceiver receiver(ReceiverSettingsPath());
    dlg.m_attachReceiver = [&receiver](CTrainerDlg& d) { receiver.Attach(d); };
    m_pMainWnd = &dlg;
    g_pMainDlg = &dlg;
    dlg.DoModal();
    g_pMainDlg = nullptr;
    m_pMainWnd = nullptr;
    return FALSE;
}
