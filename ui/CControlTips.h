// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Tooltips and accessible descriptions for the main window's controls: what
// each does, and its key where it has one. The picture buttons take no mouse
// input of their own (the dialog's handlers see the pointer over them), so
// the dialog's tooltip requests are answered here for the control under the
// pointer.

#include <QObject>
#include <QString>

class CDialog;
class QWidget;

class CControlTips : public QObject {
    Q_OBJECT
public:
    // Gives every control of the dialog its tip and description, and answers
    // the dialog's tooltip requests; owned by the dialog.
    static void Apply(CDialog* dialog);
    // The tip of a control of the main window; empty for one without.
    static QString TipFor(int controlId);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit CControlTips(CDialog* dialog);
    // The visible control with a tip at the point, in the dialog's coordinates.
    QWidget* ControlAt(QPoint point) const;

    CDialog* m_pDialog;
};
