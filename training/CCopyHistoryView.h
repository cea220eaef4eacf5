// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The history of copy-check sessions: accuracy and correct calls per minute
// over the last sessions as a chart, and the characters misheard most, summed
// over every session.

#include <QWidget>
#include <vector>

#include "training/CCopyHistory.h"

class QChart;
class QChartView;
class QLabel;
class QLineSeries;
class QTableWidget;
class QDateTimeAxis;
class QValueAxis;

class CCopyHistoryView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kChartSessions = 30;
    static constexpr size_t kShownWarnings = 2;
    static constexpr size_t kWarningChars = 160;
    static constexpr int kNoteLines = 4;

    explicit CCopyHistoryView(QWidget* parent = nullptr);

    // Shows these records (oldest first) and the warnings from reading them.
    void ShowHistory(const std::vector<CopyHistoryRecord>& records,
                     const std::vector<std::string>& warnings);

    QLineSeries* AccuracySeries() const { return m_pAccuracy; }
    QLineSeries* RateSeries() const { return m_pRate; }
    // The sessions' axis, in dates.
    QDateTimeAxis* DateAxis() const { return m_pAxisX; }
    QTableWidget* ConfusionTable() const { return m_pConfusions; }
    QLabel* Notes() const { return m_pNotes; }
    QChartView* ChartView() const { return m_pChartView; }

private:
    QChart* m_pChart = nullptr;
    QChartView* m_pChartView = nullptr;
    QLineSeries* m_pAccuracy = nullptr;
    QLineSeries* m_pRate = nullptr;
    QDateTimeAxis* m_pAxisX = nullptr;
    QValueAxis* m_pAxisRate = nullptr;
    QTableWidget* m_pConfusions = nullptr;
    QLabel* m_pNotes = nullptr;
};
