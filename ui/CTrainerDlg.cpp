#include "ui/CTrainerDlg.h"

#include <cstdio>
#include <cstdlib>

#include "audio/WaveOutRing.h"
#include "dsp/Random.h"
#include "library/CallList.h"
#include "platform/CSpinButtonCtrl.h"
#include "res/Icons.h"
#include "ui/CIconStatic.h"

CTrainerDlg* g_pMainDlg = nullptr;

CTrainerDlg::CTrainerDlg(QWidget* parent) : CDialog(IDD_TRAINER_DIALOG, parent) {
    m_hIcon = LoadIconById(IDI_APP);
    SetCharacterOptions(this);
}

CTrainerDlg::~CTrainerDlg() {
    if (m_bRunning) StopPileup();
    CloseWaveOut();
    WaitForProducers();
    for (StationSlot& slot : m_slots) {
        std::free(slot.pSamples);
        slot.pSamples = nullptr;
    }
    // A dialog destroyed without closing (tools, tests) gives its blocks back too.
    if (IsCreated() && !IsEnded()) FreeWaveBlocks();
    if (GetCharacterOptions() == this) SetCharacterOptions(nullptr);
    if (g_pMainDlg == this) g_pMainDlg = nullptr;
}

BOOL CTrainerDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    setWindowIcon(m_hIcon);
    UpdateData(FALSE);
    if (auto* spin = qobject_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_STATIONS_SPIN))) {
        spin->SetRange(1, 10);
        spin->SetPos(4);
    }
    if (m_seedOverride) {
        SeedRandom(*m_seedOverride);
    } else {
        SeedRandom();
    }
    AllocWaveBlocks();
    for (StationSlot& slot : m_slots) {
        slot.pSamples = static_cast<std::int16_t*>(std::calloc(1, kSlotBufferBytes));
    }
    if (m_callFolderOverride.empty()) {
        if (!BuildCallPattern(m_szCallPattern)) m_szCallPattern[0] = '\0';
    } else {
        std::string folder = m_callFolderOverride;
        if (folder.back() != '/') folder += '/';
        std::snprintf(m_szCallPattern, sizeof m_szCallPattern, "%s*.wav", folder.c_str());
    }
    FillCallNameList();
    m_dNoiseLevel = MeasureNoiseLevel();
    return TRUE;
}

void CTrainerDlg::OnOK() {
    if (m_bRunning) {
        StopPileup();
        return;
    }
    WaitForProducers();
    for (StationSlot& slot : m_slots) {
        std::free(slot.pSamples);
        slot.pSamples = nullptr;
    }
    FreeWaveBlocks();
    EndDialog(IDOK);
}

void CTrainerDlg::OnCancel() {
    if (m_bRunning) {
        StopPileup();
        return;
    }
    WaitForProducers();
    for (StationSlot& slot : m_slots) {
        std::free(slot.pSamples);
        slot.pSamples = nullptr;
    }
    FreeWaveBlocks();
    EndDialog(IDCANCEL);
}

LRESULT CTrainerDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_BLOCKDONE: return OnBlockDone(wParam, lParam);
        case MM_MCINOTIFY: return OnMciNotify(wParam, lParam);
        default: return CDialog::WindowProc(message, wParam, lParam);
    }
}

void CTrainerDlg::SetButtonIcon(int controlId, int iconId) {
    if (auto* control = qobject_cast<CIconStatic*>(GetDlgItem(controlId))) control->SetIcon(iconId);
}

int CTrainerDlg::ButtonIcon(int controlId) const {
    auto* control = qobject_cast<CIconStatic*>(GetDlgItem(controlId));
    return control ? control->IconId() : 0;
}
