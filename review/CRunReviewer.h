// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The review of a run in the program: records every run through the run
// watch, lists the last run's calls (in a window of its own, and under the
// copy sheet's result when the sheet was used), plays them again through the
// program's playback, and saves the run as a folder of files.

#include <QObject>
#include <QPointer>
#include <memory>
#include <string>
#include <vector>

#include "review/CReviewPanel.h"
#include "review/CRunStore.h"
#include "review/CReviewPlayer.h"
#include "review/CRunReview.h"
#include "review/CSoundRegenerator.h"

class CTrainerDlg;
class QAction;

class CRunReviewer : public QObject {
    Q_OBJECT
public:
    explicit CRunReviewer(CTrainerDlg& dlg);
    ~CRunReviewer() override;

    const CRunReview& Review() const { return m_review; }
    // The window with the review list, made on first use.
    CReviewPanel* Window();
    // The list under the copy sheet's result; null while the sheet is unused.
    CReviewPanel* SheetPanel() const { return m_pSheetPanel; }

    // Plays sounds[index] of the last run alone, or the mix around it.
    int Play(size_t index, bool inMix, std::string& error);
    void StopPlaying() { m_player.Stop(); }
    // Writes the run into folder (made if need be); every failure in error.
    int SaveRun(const std::string& folder, std::string& error);
    // The files of the last run as a saved or kept run has them.
    std::vector<RunFile> RunFiles() const;

    // The runs kept on disk, newest first (the last run among them once kept).
    const CRunStore& Store() const { return m_store; }
    std::vector<KeptRun> KeptRuns() const { return m_store.List(); }
    // The folder the last run was kept in; empty when it could not be.
    const std::string& LastKept() const { return m_strLastKept; }
    // Shows kept run `index` of KeptRuns() in the review window, its calls
    // played from its files; -1 shows the last run of this start. 0 with the
    // reason when the run cannot be read.
    int ShowKeptRun(int index, std::string& error);
    // The run the review window shows: -1 for the last run of this start.
    int ShownRun() const { return m_nShown; }
    // Asks for a place and saves there; says where it wrote, with a button
    // to open the folder; a failure is shown in a box.
    void SaveRunAsked();

    QAction* ReviewAction() const { return m_pReviewAction; }
    QAction* SaveAction() const { return m_pSaveAction; }

protected:
    // Escape left by the window's controls closes it, as a dialog's does.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RunStopped();
    void KeepRun();
    void FillRunChoices();
    const CRunRecord& ShownRecord() const;
    void Refresh(CReviewPanel* panel);
    void PlayFrom(CReviewPanel* panel, size_t index, bool inMix);
    int PlayKept(size_t index, bool inMix, std::string& error);
    QString KeptNote() const;

    CTrainerDlg& m_dlg;
    CRunReview m_review;
    CSoundRegenerator m_regenerator;
    CReviewPlayer m_player;
    bool m_bSheetUsed = false;
    CRunStore m_store;
    std::string m_strLastKept;
    std::vector<KeptRun> m_kept;  // as the window's list of runs shows them
    int m_nShown = -1;
    CRunRecord m_shownRecord;
    std::vector<std::int16_t> m_shownMix;
    std::uint64_t m_nShownMixFrom = 0;
    QPointer<CReviewPanel> m_pWindow;
    QPointer<CReviewPanel> m_pSheetPanel;
    QPointer<QAction> m_pReviewAction;
    QPointer<QAction> m_pSaveAction;
};

// Made once the dialog has initialised; lives as long as the dialog.
CRunReviewer* AttachRunReview(CTrainerDlg& dlg);
