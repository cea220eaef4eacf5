// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A dialog over QDialog: modal run, initialisation, data exchange with its
// controls, OK and Cancel, control lookup by id, and posted messages delivered
// to WindowProc on the dialog's thread.

#include <QDialog>
#include <QRect>
#include <map>

#include "platform/CDataExchange.h"
#include "platform/CWnd.h"

class CDialog : public QDialog, public CWnd {
    Q_OBJECT
public:
    explicit CDialog(UINT templateId, QWidget* parent = nullptr);
    ~CDialog() override;

    QWidget* Widget() override { return this; }

    // Creates the window and its controls and runs OnInitDialog, then runs the
    // dialog modally until EndDialog. Returns the EndDialog result.
    INT_PTR DoModal();
    // Creates the window and its controls and runs OnInitDialog without
    // showing or running it (modeless use, tests). Idempotent.
    BOOL Create();
    bool IsCreated() const { return m_bCreated; }

    virtual BOOL OnInitDialog();
    virtual void DoDataExchange(CDataExchange* pDX);
    virtual void OnOK();
    virtual void OnCancel();

    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    void EndDialog(int result);
    bool IsEnded() const { return m_bEnded; }
    int Result() const { return m_nResult; }

    QWidget* GetDlgItem(int id) const;
    UINT TemplateId() const { return m_nTemplateId; }

    // Dialog units to pixels: a quarter of the font's average character width
    // across, an eighth of its height down.
    QRect MapDialogRect(int x, int y, int w, int h) const;
    int BaseUnitX() const;
    int BaseUnitY() const;

protected:
    // Builds the template's controls; called once by Create.
    virtual void CreateControls() {}
    void AddControl(int id, QWidget* control);

    bool event(QEvent* event) override;
    void accept() override { OnOK(); }
    void reject() override { OnCancel(); }
    void closeEvent(QCloseEvent* event) override;

private:
    UINT m_nTemplateId;
    bool m_bCreated = false;
    bool m_bEnded = false;
    int m_nResult = 0;
    std::map<int, QWidget*> m_controls;
};
