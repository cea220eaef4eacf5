// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The History tab of the contest window: verified score and rate over the
// last sessions as a chart (of every contest, or of the one chosen), and the
// warnings from reading the file.

#include <QWidget>
#include <vector>

#include "contest/CContestHistory.h"

class QChart;
class QComboBox;
class QLabel;
class QLineSeries;
class QValueAxis;

class CContestHistoryView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kChartSessions = 30;

    explicit CContestHistoryView(QWidget* parent = nullptr);

    // Shows these records (oldest first) and the warnings from reading them.
    void ShowHistory(const std::vector<ContestHistoryRecord>& records,
                     const std::vector<std::string>& warnings);

    // Reads history again and shows it; its warnings also go to standard
    // error.
    void Reload(const CContestHistory& history);

    // The records shown, oldest first.
    const std::vector<ContestHistoryRecord>& Records() const { return m_records; }
    QLineSeries* ScoreSeries() const { return m_pScore; }
    QLineSeries* RateSeries() const { return m_pRate; }
    QLabel* Notes() const { return m_pNotes; }
    // "" for every contest, else a contest's ID.
    QComboBox* ContestChooser() const { return m_pContest; }

private:
    void ShowChart();

    std::vector<ContestHistoryRecord> m_records;
    std::vector<std::string> m_warnings;
    QComboBox* m_pContest = nullptr;
    QChart* m_pChart = nullptr;
    QLineSeries* m_pScore = nullptr;
    QLineSeries* m_pRate = nullptr;
    QValueAxis* m_pAxisX = nullptr;
    QValueAxis* m_pAxisScore = nullptr;
    QValueAxis* m_pAxisRate = nullptr;
    QLabel* m_pNotes = nullptr;
};
