// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/CContestHistoryView.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cstdio>

#include "rules/ContestRegistry.h"

// Draws the score and rate of past contest sessions as two lines over a shared session axis, with
// a chooser above and a notes label below. Records arrive through ShowHistory, directly or by way
// of Reload, and are kept unfiltered beside their warnings. ShowChart works from that kept copy,
// so choosing another contest redraws the chart without reading the file again.
CContestHistoryView::CContestHistoryView(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    auto* chooserRow = new QHBoxLayout;
    m_pContest = new QComboBox(this);
    // The empty data string is what ShowChart takes as "no filter"; the other items carry a
    // contest's ID.
    m_pContest->addItem(tr("All contests"), QString());
    for (const ContestDefinition* c : AllContests())
        m_pContest->addItem(QString::fromStdString(c->name), QString::fromStdString(c->id));
    m_pContest->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_pContest->setMinimumContentsLength(12);
    auto* chooserLabel = new QLabel(tr("&Sessions of"), this);
    chooserLabel->setBuddy(m_pContest);
    m_pContest->setAccessibleName(tr("Sessions of"));
    m_pContest->setToolTip(tr("The chart shows the sessions of every contest, or of one"));
    m_pContest->setAccessibleDescription(m_pContest->toolTip());
    chooserRow->addWidget(chooserLabel);
    chooserRow->addWidget(m_pContest, 1);
    layout->addLayout(chooserRow);
    // Connected after the items are in: adding the first one changes the current index, and
    // ShowChart would then run before the series and axes exist.
    connect(m_pContest, &QComboBox::currentIndexChanged, this, [this] { ShowChart(); });
    m_pChart = new QChart;
    m_pChart->setTitle(tr("Last sessions"));
    m_pScore = new QLineSeries(m_pChart);
    m_pScore->setName(tr("Verified score"));
    m_pRate = new QLineSeries(m_pChart);
    m_pRate->setName(tr("QSOs/hour"));
    m_pChart->addSeries(m_pScore);
    m_pChart->addSeries(m_pRate);
    m_pAxisX = new QValueAxis(m_pChart);
    m_pAxisX->setLabelFormat("%d");
    m_pAxisX->setTitleText(tr("Session"));
    m_pAxisScore = new QValueAxis(m_pChart);
    m_pAxisScore->setLabelFormat("%d");
    m_pAxisRate = new QValueAxis(m_pChart);
    m_pAxisRate->setLabelFormat("%d");
    m_pChart->addAxis(m_pAxisX, Qt::AlignBottom);
    m_pChart->addAxis(m_pAxisScore, Qt::AlignLeft);
    m_pChart->addAxis(m_pAxisRate, Qt::AlignRight);
    // A series can be attached to an axis only once both belong to the chart. The lines share the
    // session axis but have a vertical axis each, as a score may be far larger than a rate.
    m_pScore->attachAxis(m_pAxisX);
    m_pScore->attachAxis(m_pAxisScore);
    m_pRate->attachAxis(m_pAxisX);
    m_pRate->attachAxis(m_pAxisRate);
    m_pScore->setPointsVisible(true);
    m_pRate->setPointsVisible(true);
    // The view takes ownership of the chart, which was made without a parent.
    auto* view = new QChartView(m_pChart, this);
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumHeight(240);
    const QString tip = tr("Verified score (left axis) and QSOs an hour (right axis) of the last "
                           "%1 sessions")
                            .arg(kChartSessions);
    view->setAccessibleName(tr("Contest history chart"));
    view->setToolTip(tip);
    view->setAccessibleDescription(tip);
    layout->addWidget(view, 1);
    m_pNotes = new QLabel(this);
    m_pNotes->setWordWrap(true);
    m_pNotes->setAccessibleName(tr("History notes"));
    m_pNotes->setToolTip(
        tr("How many sessions the history holds, and lines that could not be read"));
    m_pNotes->setAccessibleDescription(m_pNotes->toolTip());
    layout->addWidget(m_pNotes);
}

void CContestHistoryView::ShowHistory(const std::vector<ContestHistoryRecord>& all,
                                      const std::vector<std::string>& warnings) {
    m_records = all;
    m_warnings = warnings;
    ShowChart();
}

void CContestHistoryView::Reload(const CContestHistory& history) {
    std::vector<ContestHistoryRecord> records;
    std::vector<std::string> warnings;
    history.Load(records, warnings);
    for (const std::string& w : warnings) std::fprintf(stderr, "voxhive: %s\n", w.c_str());
    ShowHistory(records, warnings);
}

void CContestHistoryView::ShowChart() {
    const std::string contest = m_pContest->currentData().toString().toStdString();
    std::vector<ContestHistoryRecord> records;
    for (const ContestHistoryRecord& r : m_records)
        if (contest.empty() || r.contest == contest) records.push_back(r);
    m_pScore->clear();
    m_pRate->clear();
    // Start of the last kChartSessions records that passed the filter. With 45 of them first is
    // 15, and indices 15 to 44 are drawn at x = 16 to 45. The test keeps the unsigned subtraction
    // from wrapping when there are fewer.
    const size_t first = records.size() > kChartSessions ? records.size() - kChartSessions : 0;
    // Starting at 1 rather than 0 gives the vertical axes a height even with no sessions or all
    // zeros.
    double topScore = 1;
    double topRate = 1;
    for (size_t i = first; i < records.size(); ++i) {
        const double x = static_cast<double>(i + 1);
        const ContestSummary& s = records[i].summary;
        m_pScore->append(x, static_cast<double>(s.score));
        m_pRate->append(x, s.ratePerHour);
        topScore = std::max(topScore, static_cast<double>(s.score));
        topRate = std::max(topRate, s.ratePerHour);
    }
    const double lo = static_cast<double>(first + 1);
    // At least one wide, so that a single session gets an axis from 1 to 2 instead of an empty
    // range.
    const double hi = std::max(lo + 1, static_cast<double>(records.size()));
    m_pAxisX->setRange(lo, hi);
    // One tick a session while they fit: 5 sessions give 1 to 5 with 5 ticks, 30 are held to 11.
    m_pAxisX->setTickCount(std::clamp(static_cast<int>(hi - lo) + 1, 2, 11));
    // A tenth of headroom above the highest point; applyNiceNumbers then moves the ends to round
    // values.
    m_pAxisScore->setRange(0, topScore * 1.1);
    m_pAxisScore->applyNiceNumbers();
    m_pAxisRate->setRange(0, topRate * 1.1);
    m_pAxisRate->applyNiceNumbers();
    QString notes =
        records.empty()
            ? (m_records.empty() ? tr("No sessions yet.") : tr("No sessions of this contest yet."))
            : tr("%n session(s).", nullptr, static_cast<int>(records.size()));
    // Newest first, through all the filtered records and not just those charted, up to the first
    // with spoken transmissions. Skipping those with none also keeps the percentage from dividing
    // by zero.
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        const ContestSummary& s = it->summary;
        if (s.spoken == 0) continue;
        notes += "\n" + tr("The last session with talk: %1 of %2 spoken transmissions "
                           "recognised (%3 %).")
                            .arg(s.recognised)
                            .arg(s.spoken)
                            .arg(100 * s.recognised / s.spoken);
        break;
    }
    // The warnings are about the file as a whole, so they are shown whichever contest is chosen.
    for (const std::string& w : m_warnings) notes += "\n" + QString::fromStdString(w);
    m_pNotes->setText(notes);
}
