// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/CDialog.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QPalette>

#include "platform/CWinApp.h"

// Carries a dialog from creation to result. Create builds the controls once and then calls
// OnInitDialog, which copies the members into them through UpdateData; DoModal adds the event
// loop, and EndDialog records the result it returns. Derived classes supply the data exchange, and
// controls registered with AddControl are found by id.
CDialog::CDialog(UINT templateId, QWidget* parent) : QDialog(parent), m_nTemplateId(templateId) {}

CDialog::~CDialog() = default;

BOOL CDialog::Create() {
    if (m_bCreated) return TRUE;
    // Set before the hooks run, so a Create call from inside them returns at once instead of
    // building the controls twice.
    m_bCreated = true;
    // The application's dialog colours, before the controls exist, so they
    // inherit them; a control that keeps the system's colours sets its own.
    const QColor background = CWinApp::DialogBkColor();
    if (background.isValid()) {
        QPalette palette = this->palette();
        for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button})
            palette.setColor(role, background);
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText}) {
            palette.setColor(role, CWinApp::DialogTextColor());
        }
        setPalette(palette);
        setAutoFillBackground(true);
    }
    CreateControls();
    OnInitDialog();
    return TRUE;
}

INT_PTR CDialog::DoModal() {
    Create();
    // OnInitDialog may already have ended the dialog; entering the loop then would show it again
    // with nothing left to close it.
    if (m_bEnded) return m_nResult;
    exec();
    return m_nResult;
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*) {}

void CDialog::OnOK() { EndDialog(IDOK); }
void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::UpdateData(BOOL bSaveAndValidate) {
    CDataExchange dx(this, bSaveAndValidate);
    DoDataExchange(&dx);
    // A failed check without a control id still fails the exchange but leaves the focus alone.
    if (dx.m_bFailed && dx.m_idLastControl) {
        if (QWidget* control = GetDlgItem(dx.m_idLastControl)) control->setFocus();
    }
    return dx.m_bFailed ? FALSE : TRUE;
}

void CDialog::EndDialog(int result) {
    // Recorded before done, whose signals may run code that looks at the result.
    m_bEnded = true;
    m_nResult = result;
    done(result);
}

QWidget* CDialog::GetDlgItem(int id) const {
    auto it = m_controls.find(id);
    return it == m_controls.end() ? nullptr : it->second;
}

void CDialog::AddControl(int id, QWidget* control) { m_controls[id] = control; }

int CDialog::BaseUnitX() const {
    QFontMetrics metrics(font());
    // The average width of the Latin letters, as dialog units are defined.
    int width = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // The sum covers 52 letters, so dividing by 26 gives twice the average, and the rest rounds
    // it: 338 gives 13, then 7 for an average of 6.5.
    return (width / 26 + 1) / 2;
}

int CDialog::BaseUnitY() const { return QFontMetrics(font()).height(); }

QRect CDialog::MapDialogRect(int x, int y, int w, int h) const {
    const int bx = BaseUnitX();
    const int by = BaseUnitY();
    // A horizontal unit is a quarter of the base width, a vertical one an eighth of the base
    // height. Multiplying first keeps the precision: with bases 7 and 16, a size of 50 by 14
    // becomes 87 by 28.
    return QRect(x * bx / 4, y * by / 8, w * bx / 4, h * by / 8);
}

bool CDialog::event(QEvent* event) {
    // Posted messages are tried first, and one that was handled does not reach QDialog.
    if (DispatchPostedMessage(this, event)) return true;
    return QDialog::event(event);
}

void CDialog::closeEvent(QCloseEvent* event) {
    // The window's close command is the Cancel command; whether the dialog
    // really ends is OnCancel's decision.
    event->ignore();
    OnCancel();
}
