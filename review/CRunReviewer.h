// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The review of a run in the program: records every run through the run
// watch, lists the last run's calls (in a window of its own, and under the
// copy sheet's result when the sheet was used), plays them again through the
// program's playback, and saves the run as a folder of files.

#include <QObject>
#include <QPointer>
#include <memory>

#include "review/CReviewPanel.h"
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
    // Asks for a place and saves there; a failure is shown in a box.
    void SaveRunAsked();

    QAction* ReviewAction() const { return m_pReviewAction; }
    QAction* SaveAction() const { return m_pSaveAction; }

protected:
    // Escape left by the window's controls closes it, as a dialog's does.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RunStopped();
    void Refresh(CReviewPanel* panel);
    void PlayFrom(CReviewPanel* panel, size_t index, bool inMix);
    QString KeptNote() const;

    CTrainerDlg& m_dlg;
    CRunReview m_review;
    CSoundRegenerator m_regenerator;
    CReviewPlayer m_player;
    bool m_bSheetUsed = false;
    QPointer<CReviewPanel> m_pWindow;
    QPointer<CReviewPanel> m_pSheetPanel;
    QPointer<QAction> m_pReviewAction;
    QPointer<QAction> m_pSaveAction;
};

// Made once the dialog has initialised; lives as long as the dialog.
CRunReviewer* AttachRunReview(CTrainerDlg& dlg);
