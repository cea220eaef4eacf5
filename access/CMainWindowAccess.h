// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window for keyboard and screen-reader use, attached from outside:
// a spoken name for every control (values with them: "Stations 4"), the
// window menu on the Menu key and Shift+F10, a "Pileup" submenu that reaches
// what the mouse alone reaches otherwise (Start, Stop, the number of
// stations, the options, the log, Delete), and the start and end of each
// pileup announced. None of it changes the window's look, keys or sound.

#include <QObject>
#include <QPointer>

#include "engine/RunObserver.h"

class CTrainerDlg;
class QAction;
class QMenu;

class CMainWindowAccess : public QObject, public RunObserver {
    Q_OBJECT
public:
    static constexpr const char* kPileupMenuText = QT_TR_NOOP("&Pileup");

    // Once, after the dialog initialised and its menu is there.
    static CMainWindowAccess* Attach(CTrainerDlg& dlg);
    static CMainWindowAccess* Of(CTrainerDlg& dlg);
    ~CMainWindowAccess() override;

    // The window menu as the Menu key opens it, beside the focused control.
    void OpenMenu();
    QMenu* PileupMenu() const { return m_pPileup; }

    void OnRunStart(const RunStartInfo& info) override;
    void OnRunStop() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit CMainWindowAccess(CTrainerDlg& dlg);
    void NameControls();
    void BuildPileupMenu();
    // Items checked and enabled as the controls are now.
    void SyncPileupMenu();
    void NameStations();

    CTrainerDlg& m_dlg;
    QPointer<QMenu> m_pPileup;
    QAction* m_pStart = nullptr;
    QAction* m_pStop = nullptr;
    QMenu* m_pStations = nullptr;
    QList<QAction*> m_options;
};
