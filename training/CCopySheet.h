// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The copy sheet: a window beside the main one where the operator types each
// call copied during a pileup. It learns what was played from the engine,
// scores every entry against the calls that had begun to play when it was
// made, shows the result at Stop and keeps a history of the sessions.
// It lives as long as the main window; closing it (or Escape) only hides it.

#include <QWidget>
#include <vector>

#include "engine/CRunWatch.h"
#include "training/CCopyHistory.h"
#include "training/CCopyScorer.h"

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QStackedWidget;
class QTabWidget;
class QTextBrowser;
class QVBoxLayout;
class CCopyHistoryView;

class CCopySheet : public QWidget, public RunObserver {
    Q_OBJECT
public:
    // mainWindow is the parent (the sheet is a window of its own) and the
    // window the sheet is placed beside.
    CCopySheet(CRunWatch& watch, QWidget* mainWindow, std::string historyPath);

    // Shows the sheet beside the main window and gives it the focus.
    void ShowBeside();

    void OnRunStart(const RunStartInfo& info) override;
    void OnCallBegun(const PlayedCall& call) override;
    void OnRunStop() override;

    // Enters a copy as the field's Enter does.
    void Enter(const QString& text);

    bool Copying() const { return m_bCopying; }
    const CCopyScorer& Scorer() const { return m_scorer; }
    // The result shown at the last Stop (empty before the first).
    const CopyResult& LastResult() const { return m_lastResult; }
    // Calls of the last run taken but cut off by Stop before they were heard.
    int CutOffByStop() const { return m_nCutOff; }
    QLineEdit* EntryField() const { return m_pField; }
    QListWidget* EntryList() const { return m_pList; }
    QCheckBox* ShowVerdicts() const { return m_pShowVerdicts; }
    // The summary over the result, in large type.
    QLabel* Summary() const { return m_pSummary; }
    // The entries with their verdicts, shown at Stop in place of the list.
    QTextBrowser* ResultView() const { return m_pResult; }
    // The missed calls and the misheard characters, beside the entries.
    QTextBrowser* MissedView() const { return m_pMissed; }
    // Where a panel under the result goes (the review list).
    QVBoxLayout* CopyPageLayout() const { return m_pCopyLayout; }
    CCopyHistoryView* HistoryView() const { return m_pHistory; }
    // The last history failure, empty when none.
    const QString& HistoryError() const { return m_strHistoryError; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Calls whose first sample has reached the speaker join the played calls:
    // a mixed block is heard once the blocks queued before it have played.
    void TakeHeardCalls();
    void RefreshList();
    void ShowResult(const CopyResult& result);

    CRunWatch& m_watch;
    CCopyHistory m_history;
    CCopyScorer m_scorer;
    CopyResult m_lastResult;
    RunStartInfo m_run;
    std::vector<PlayedCall> m_mixedNotHeard;
    bool m_bCopying = false;
    int m_nCutOff = 0;
    QString m_strHistoryError;

    QTabWidget* m_pTabs = nullptr;
    QVBoxLayout* m_pCopyLayout = nullptr;
    QLabel* m_pStatus = nullptr;
    QLineEdit* m_pField = nullptr;
    QCheckBox* m_pShowVerdicts = nullptr;
    QLabel* m_pSummary = nullptr;
    QStackedWidget* m_pEntries = nullptr;
    QListWidget* m_pList = nullptr;
    QTextBrowser* m_pResult = nullptr;
    QTextBrowser* m_pMissed = nullptr;
    CCopyHistoryView* m_pHistory = nullptr;
};

// The copy sheet of a main window, made on first use.
CCopySheet* CopySheetOf(QWidget* mainWindow, CRunWatch& watch);

class CTrainerDlg;
// Puts "Copy sheet..." in the dialog's window menu, before About, and its
// shortcut Ctrl+K in the main window. Once, after the dialog initialised.
QAction* AttachCopySheet(CTrainerDlg& dlg);
