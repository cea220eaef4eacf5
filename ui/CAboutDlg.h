// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The About box: the program's name and version beside its icon.

#include "platform/CDialog.h"

class CAboutDlg : public CDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);
    ~CAboutDlg() override;
    void DoDataExchange(CDataExchange* pDX) override;

protected:
    void CreateControls() override;
};
