// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/CTrainerDlg.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <cstdio>
#include <cstdlib>

#include "audio/WaveOutRing.h"
#include "dsp/Random.h"
#include "library/CallList.h"
#include "platform/CSpinButtonCtrl.h"
#include "res/Icons.h"
#include "res/StringTable.h"
#include "ui/CAboutDlg.h"
#include "ui/CIconStatic.h"

CTrainerDlg* g_pMainDlg = nullptr;
HHOOK g_hKeyHook = nullptr;

CTrainerDlg::CTrainerDlg(QWidget* parent) : CDialog(IDD_TRAINER_DIALOG, parent) {
    // A small fixed window: caption, window menu and minimise, no maximise.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setMouseTracking(true);
    m_hIcon = LoadIconById(IDI_APP);
}

CTrainerDlg::~CTrainerDlg() {
    if (m_bRunning) StopPileup();
    // A dialog destroyed without closing (tools, tests) gives everything back too.
    FreeDialogResources();
    if (g_pMainDlg == this) g_pMainDlg = nullptr;
}

BOOL CTrainerDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // The window menu: the desktop gives a program no way into the window
    // manager's menu, so it is the dialog's context menu.
    m_pSysMenu = new QMenu(this);
    m_pSysMenu->addAction(QStringLiteral("Mi&nimize"), this,
                          [this] { OnSysCommand(SC_MINIMIZE, 0); });
    m_pSysMenu->addAction(QStringLiteral("&Close"), this, [this] { OnSysCommand(SC_CLOSE, 0); });
    const std::string about = LoadStringText(IDS_ABOUTBOX);
    if (!about.empty()) {
        m_pSysMenu->addSeparator();
        m_pSysMenu->addAction(QString::fromStdString(about), this,
                              [this] { OnSysCommand(IDM_ABOUTBOX, 0); });
    }
    setWindowIcon(m_hIcon);
    UpdateData(FALSE);
    g_hKeyHook = SetWindowsHookExA(WH_KEYBOARD, &KeyboardHookProc, nullptr, 0);
    if (auto* spin = qobject_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_STATIONS_SPIN))) {
        spin->SetRange(1, 10);
        spin->SetPos(4);
    }
    PrepareEngine();
    AllocWaveBlocks();
    FillCallNameList();
    m_dNoiseLevel = MeasureNoiseLevel();
    if (m_attachReceiver) m_attachReceiver(*this);
    return TRUE;
}

void CTrainerDlg::OnOK() {
    if (m_bRunning) {
        StopPileup();
        return;
    }
    CloseDialog(IDOK);
}

void CTrainerDlg::OnCancel() {
    if (m_bRunning) {
        StopPileup();
        return;
    }
    CloseDialog(IDCANCEL);
}

void CTrainerDlg::CloseDialog(int result) {
    FreeDialogResources();
    EndDialog(result);
}

void CTrainerDlg::FreeDialogResources() {
    if (m_bResourcesFreed) return;
    m_bResourcesFreed = true;
    // A recording or playback still open would post its end notice to a
    // window that is gone; end it as its own button would.
    if (m_bRecording) StopRecording();
    FinishRecording();
    if (m_bPlaying) StopPlayback();
    if (g_hKeyHook) {
        UnhookWindowsHookEx(g_hKeyHook);
        g_hKeyHook = nullptr;
    }
    CloseWaveOut();
    // Late blocks of a run stopped just before are handled while their buffers
    // still exist; producers of that run may still be finishing a call into
    // their slot buffers.
    QCoreApplication::sendPostedEvents(this, CWnd::MessageEventType());
    WaitForProducers();
    FreeSlotBuffers();
    if (IsCreated()) FreeWaveBlocks();
}

void CTrainerDlg::OnSysCommand(UINT id, LPARAM) {
    if ((id & 0xFFF0) == IDM_ABOUTBOX) {
        CAboutDlg about;
        about.DoModal();
    } else if (id == SC_MAXIMIZE) {
        // The window keeps its size.
    } else if (id == SC_MINIMIZE) {
        showMinimized();
    } else if (id == SC_CLOSE) {
        OnCancel();
    }
}

LRESULT CTrainerDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_BLOCKDONE:
            return OnBlockDone(wParam, lParam);
        case MM_MCINOTIFY:
            return OnMciNotify(wParam, lParam);
        case WM_SOUNDLOST:
            return OnSoundLost(wParam, lParam);
        default:
            return CDialog::WindowProc(message, wParam, lParam);
    }
}

void CTrainerDlg::SetButtonIcon(int controlId, int iconId) {
    if (auto* control = qobject_cast<CIconStatic*>(GetDlgItem(controlId))) control->SetIcon(iconId);
}

int CTrainerDlg::ButtonIcon(int controlId) const {
    auto* control = qobject_cast<CIconStatic*>(GetDlgItem(controlId));
    return control ? control->IconId() : 0;
}

void CTrainerDlg::ShowStartPressed() { SetButtonIcon(IDC_START, IDI_START_ON); }

void CTrainerDlg::LockOptions() {
    DisableOptions();
    for (int n = m_comboLog.GetCount(); n > 0; --n) m_comboLog.DeleteString(0);
    UpdateData(TRUE);
}

void CTrainerDlg::ShowStartReleased() {
    SetButtonIcon(IDC_START, IDI_START);
    EnableOptions();
}

const char* CTrainerDlg::OpenOutput() {
    if (!OpenWaveOut(this)) return "Wave form device open failure";
    if (!PrimeWaveOut(this)) return "Wave form buffering failure";
    return nullptr;
}

void CTrainerDlg::CloseOutput() { CloseWaveOut(); }

void CTrainerDlg::AddLogLine(const std::string& line, int run) {
    // Producers must not wait for the dialog's thread (it waits for them), so
    // the append is posted. The run id keeps a late line of a stopped run out
    // of the next run's log.
    QMetaObject::invokeMethod(
        this,
        [this, text = line, run] {
            if (run == m_nRunId.load()) m_comboLog.AddString(text);
        },
        Qt::QueuedConnection);
}
