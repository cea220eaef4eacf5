// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The calls of the last run, each with its number, name, character and a Play
// button that plays it again alone or, with the option, as it sat in the mix.

#include <QWidget>
#include <functional>

#include "review/CRunRecord.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QTreeWidget;

class CReviewPanel : public QWidget {
    Q_OBJECT
public:
    // The list's columns: Play first, so it never scrolls out of sight.
    enum Column { kPlay, kNumber, kCall, kAt, kOffset, kDrift, kFading, kColumns };

    explicit CReviewPanel(QWidget* parent = nullptr);

    // Lists the calls of run; keptNote says how much of the mix is kept.
    void Show(const CRunRecord& run, const QString& keptNote);
    void SetStatus(const QString& text);
    // A list of runs over the calls (the review window's: the last run and
    // the runs kept on disk); hidden until shown.
    void ShowRunChoice(bool show);
    void SetRunChoices(const QStringList& choices, int current);
    // Called with the choice's place in the list.
    std::function<void(int choice)> m_onChooseRun;
    QComboBox* Runs() const { return m_pRuns; }

    // Called with the index of the sound in the run and whether it is to be
    // heard in the mix.
    std::function<void(size_t index, bool inMix)> m_onPlay;

    QTreeWidget* List() const { return m_pList; }
    QCheckBox* InMix() const { return m_pInMix; }
    QLabel* Status() const { return m_pStatus; }

private:
    QComboBox* m_pRuns = nullptr;
    QTreeWidget* m_pList = nullptr;
    QCheckBox* m_pInMix = nullptr;
    QLabel* m_pKept = nullptr;
    QLabel* m_pStatus = nullptr;
};
