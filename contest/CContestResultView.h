// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the contest window shows of a session's score: the score and rate
// lines, the log, the five-minute histogram and, at the end, each QSO's
// verdict and the summary.

#include <QCoreApplication>
#include <cstdint>
#include <vector>

#include "contest/ContestLog.h"
#include "contest/ContestTypes.h"
#include "contest/EntryLayout.h"

class QBarSet;
class QBoxLayout;
class QChart;
class QLabel;
class QTableWidget;
class QTextBrowser;
class QValueAxis;
class QWidget;

class CContestResultView {
    Q_DECLARE_TR_FUNCTIONS(CContestWindow)
public:
    explicit CContestResultView(QWidget* page);

    QLabel* Score() const { return m_pScore; }
    QLabel* Rate() const { return m_pRate; }
    // The log and the histogram side by side.
    QBoxLayout* LogRow() const { return m_pLogRow; }
    QTableWidget* Log() const { return m_pLog; }
    QBarSet* Bars() const { return m_pBars; }
    QTextBrowser* Summary() const { return m_pSummary; }

    // The log's columns for the contest laid out.
    void SetColumns(const CEntryLayout& layout);
    // A new session: no QSO, no summary, no bars.
    void Clear();
    // A QSO logged while the session runs, after those before; what a
    // screen reader is told of it.
    QString AddLogged(const LoggedQso& qso, const std::vector<LoggedQso>& before);
    // The score as the log alone says it, position samples into the session.
    void ShowLive(const std::vector<LoggedQso>& log, std::int64_t position);
    // The checked log and its summary; the number of calls busted.
    int ShowResult(const std::vector<LoggedQso>& checked, const ContestSummary& summary,
                   unsigned long lateBlocks);

    void ShowHistogram(const std::vector<int>& blocks);
    // The status line, the screen reader's words and the window's title
    // once the session is over.
    static QString OverLine(const ContestSummary& summary);
    static QString Spoken(const ContestSummary& summary, int busted);
    static QString Title(const QString& title, const ContestSummary& summary);
    // What the session is doing, for the status line.
    static QString Activity(const ContestSnapshot& snap, const std::vector<Transmission>& timeline,
                            bool exchangeSent);

private:
    void ShowRate(const ContestSummary& summary);
    // The row's cells: time, call, the fields, then verdict and what the
    // station sent when checked.
    QStringList Cells(const LoggedQso& qso, bool checked) const;
    QString StationSent(const LoggedQso& qso) const;

    const ContestDefinition* m_pContest = nullptr;  // null: the report and serial alone
    std::vector<ExchangeField> m_columns;

    QLabel* m_pScore = nullptr;
    QLabel* m_pRate = nullptr;
    QBoxLayout* m_pLogRow = nullptr;
    QTableWidget* m_pLog = nullptr;
    QChart* m_pChart = nullptr;
    QBarSet* m_pBars = nullptr;
    QValueAxis* m_pBarAxis = nullptr;
    QTextBrowser* m_pSummary = nullptr;
};
