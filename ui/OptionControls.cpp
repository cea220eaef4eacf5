// SPDX-License-Identifier: GPL-3.0-or-later
// The options' exchange with their controls, their locking during a run, and
// the Stop button's idle picture.

#include "platform/DataExchangeFunctions.h"
#include "ui/CTrainerDlg.h"

namespace {
const int kOptionControls[] = {IDC_SSB, IDC_QSB,   IDC_DRIFT,        IDC_LOOP,
                               IDC_LOG, IDC_NOISE, IDC_STATIONS_SPIN};
}

void CTrainerDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    // Producers of a run stopped just before may still read the options; let
    // them end before the options change. While a run is on the controls are
    // disabled and the exchange writes nothing new.
    if (pDX->m_bSaveAndValidate && !m_bRunning) WaitForProducers();
    m_comboLog.Attach(GetDlgItem(IDC_CALLLOG), false);
    m_comboCallName.Attach(GetDlgItem(IDC_CALLNAME), true);
    DDX_CBString(pDX, IDC_CALLNAME, m_strCallName);
    DDX_Text(pDX, IDC_STATIONS, m_nStations);
    DDV_MinMaxInt(pDX, m_nStations, 1, 10);
    DDX_Check(pDX, IDC_DRIFT, m_bDrift);
    DDX_Check(pDX, IDC_LOG, m_bLog);
    DDX_Check(pDX, IDC_LOOP, m_bLoop);
    DDX_Check(pDX, IDC_NOISE, m_bNoise);
    DDX_Check(pDX, IDC_QSB, m_bQsb);
    DDX_Check(pDX, IDC_SSB, m_bSsb);
}

void CTrainerDlg::EnableOptions() {
    for (int id : kOptionControls) {
        if (QWidget* control = GetDlgItem(id)) control->setEnabled(true);
    }
}

void CTrainerDlg::DisableOptions() {
    for (int id : kOptionControls) {
        if (QWidget* control = GetDlgItem(id)) control->setEnabled(false);
    }
}

void CTrainerDlg::ReleaseStop() { SetButtonIcon(IDC_STOP, IDI_STOP); }
