// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The context of one UpdateData run: its direction, and whether a check failed.
// A failed exchange stops there: later exchange calls see m_bFailed and do nothing.

#include "platform/WinTypes.h"

class CDialog;

class CDataExchange {
public:
    CDataExchange(CDialog* dialog, BOOL saveAndValidate)
        : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate) {}

    CDialog* m_pDlgWnd;
    BOOL m_bSaveAndValidate;  // TRUE: controls to members; FALSE: members to controls
    bool m_bFailed = false;
    int m_idLastControl = 0;  // the control that failed gets the focus
};
