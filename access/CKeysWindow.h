// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Keys window: every key of every window (access/ProgramKeys.h), opened
// from the main window's menu ("Keys...") or with Ctrl+?; Escape closes it.

#include <QWidget>

class CTrainerDlg;
class QTableWidget;

class CKeysWindow : public QWidget {
    Q_OBJECT
public:
    explicit CKeysWindow(QWidget* mainWindow);
    static constexpr const char* kTitle = QT_TR_NOOP("Voxhive Keys");
    QTableWidget* Table() const { return m_pTable; }
    void ShowBeside();

    // "Keys..." in the window menu and Ctrl+? in the main window; once, after
    // the dialog initialised.
    static void Attach(CTrainerDlg& dlg);
    static CKeysWindow* Of(QWidget* mainWindow);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QTableWidget* m_pTable = nullptr;
};
