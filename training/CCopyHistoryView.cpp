// SPDX-License-Identifier: GPL-3.0-or-later
#include "training/CCopyHistoryView.h"

#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>

#include "platform/ShownText.h"

// Shows the session history as a chart, a table of misheard characters and a few lines of notes.
// The constructor builds the widgets once, without data; ShowHistory then refills the same series,
// axes and rows, so it can be called again whenever the history changes. The chart covers only the
// latest kChartSessions records, while the table and the session count cover them all. Accuracy
// and rate share the time axis but have a value axis each: accuracy stays at 0 to 100, and the
// rate is rescaled with the data.
CCopyHistoryView::CCopyHistoryView(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    // Made without a parent, since the QChartView built from it below takes ownership.
    m_pChart = new QChart;
    m_pChart->setTitle(tr("Last sessions"));
    m_pAccuracy = new QLineSeries(m_pChart);
    m_pAccuracy->setName(tr("Accuracy %"));
    m_pRate = new QLineSeries(m_pChart);
    m_pRate->setName(tr("Correct/min"));
    m_pChart->addSeries(m_pAccuracy);
    m_pChart->addSeries(m_pRate);
    m_pAxisX = new QDateTimeAxis(m_pChart);
    m_pAxisX->setFormat("d MMM hh:mm");
    m_pAxisX->setTitleText(tr("Session"));
    auto* axisAccuracy = new QValueAxis(m_pChart);
    axisAccuracy->setRange(0, 100);
    axisAccuracy->setLabelFormat("%d");
    m_pAxisRate = new QValueAxis(m_pChart);
    m_pAxisRate->setLabelFormat("%.1f");
    m_pChart->addAxis(m_pAxisX, Qt::AlignBottom);
    m_pChart->addAxis(axisAccuracy, Qt::AlignLeft);
    m_pChart->addAxis(m_pAxisRate, Qt::AlignRight);
    // An axis can be attached only when it and the series are already in the chart, so these calls
    // must stay after addSeries and addAxis.
    m_pAccuracy->attachAxis(m_pAxisX);
    m_pAccuracy->attachAxis(axisAccuracy);
    m_pRate->attachAxis(m_pAxisX);
    m_pRate->attachAxis(m_pAxisRate);
    m_pAccuracy->setPointsVisible(true);
    m_pRate->setPointsVisible(true);
    auto* view = new QChartView(m_pChart, this);
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumHeight(240);
    // A screen reader gets the chart's points in words (its description).
    view->setAccessibleName(tr("Chart of the last sessions"));
    m_pChartView = view;
    layout->addWidget(view, 3);

    layout->addWidget(new QLabel(tr("Misheard most, over all sessions:"), this));
    m_pConfusions = new QTableWidget(0, 3, this);
    const QString confusions =
        tr("Each character you heard as another, what was sent and what you copied, most often "
           "first; (missing) is a character left out, (extra) one added");
    m_pConfusions->setAccessibleName(tr("Misheard most, over all sessions"));
    m_pConfusions->setToolTip(confusions);
    m_pConfusions->setAccessibleDescription(confusions);
    m_pConfusions->setHorizontalHeaderLabels({tr("Played"), tr("Copied"), tr("Times")});
    m_pConfusions->verticalHeader()->hide();
    m_pConfusions->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pConfusions->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    layout->addWidget(m_pConfusions, 1);
    m_pNotes = new QLabel(this);
    m_pNotes->setWordWrap(true);
    // A fixed room for the notes: however damaged the file, the view keeps
    // its size; what does not fit is in the tooltip.
    m_pNotes->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pNotes->setFixedHeight(m_pNotes->fontMetrics().lineSpacing() * kNoteLines + 4);
    layout->addWidget(m_pNotes);
}

// Expects the records oldest first, as Load gives them: the chart takes the tail of the list as
// the latest sessions.
void CCopyHistoryView::ShowHistory(const std::vector<CopyHistoryRecord>& records,
                                   const std::vector<std::string>& warnings) {
    m_pAccuracy->clear();
    m_pRate->clear();
    // The sizes are unsigned, so the comparison keeps the subtraction from wrapping when there are
    // few records. With a limit of 30, say, 45 records would start at index 15 and 10 records at
    // 0.
    const size_t first = records.size() > kChartSessions ? records.size() - kChartSessions : 0;
    // Starts at 1 so the rate axis keeps some height when no session has a correct call.
    double topRate = 1.0;
    QDateTime last;
    QDateTime lo, hi;
    for (size_t i = first; i < records.size(); ++i) {
        QDateTime when =
            QDateTime::fromString(QString::fromStdString(records[i].date), Qt::ISODate);
        // A session without a readable date sits a minute after the one before.
        if (!when.isValid())
            when = last.isValid() ? last.addSecs(60) : QDateTime::currentDateTime();
        last = when;
        // The lowest and highest dates are tracked separately, because a changed clock can leave
        // the records out of date order.
        if (!lo.isValid() || when < lo) lo = when;
        if (!hi.isValid() || when > hi) hi = when;
        const double x = static_cast<double>(when.toMSecsSinceEpoch());
        m_pAccuracy->append(x, 100.0 * records[i].summary.accuracy);
        m_pRate->append(x, records[i].CorrectPerMinute());
        topRate = std::max(topRate, records[i].CorrectPerMinute());
    }
    // With nothing to chart, both ends become the present, so the axis still gets a valid range.
    if (!lo.isValid()) lo = hi = QDateTime::currentDateTime();
    // Room either side, so the first and last points are not on the frame.
    const qint64 span = std::max<qint64>(lo.secsTo(hi), 3600);
    // The span is in seconds and at least an hour, so a single session still gets 180 seconds on
    // each side. Sessions spread over 10 hours get 36000 / 20 = 1800 seconds.
    m_pAxisX->setRange(lo.addSecs(-span / 20), hi.addSecs(span / 20));
    // Sessions within one day are told apart by time, others by date; the year joins in when the
    // span passes 60 days (86400 * 60 seconds).
    m_pAxisX->setFormat(lo.date() == hi.date() ? "hh:mm"
                                               : (span > 86400 * 60 ? "d MMM yy" : "d MMM"));
    // One tick more than there are sessions, held between 2 and 6: one session gives 2, three give
    // 4, a dozen give 6.
    m_pAxisX->setTickCount(std::clamp(static_cast<int>(records.size() - first) + 1, 2, 6));
    QStringList accuracy, rate;
    // Walks the same records as the chart, so the spoken description matches the points drawn.
    for (size_t i = first; i < records.size(); ++i) {
        accuracy << QString::number(100.0 * records[i].summary.accuracy, 'f', 0);
        rate << QString::number(records[i].CorrectPerMinute(), 'f', 1);
    }
    const size_t charted = records.size() - first;
    m_pChartView->setAccessibleDescription(
        records.empty()
            ? tr("No sessions yet.")
            : tr("The last %1, oldest first: accuracy %2 percent; correct calls per minute %3.")
                  .arg(charted == 1 ? tr("session") : tr("%1 sessions").arg(charted))
                  .arg(accuracy.join(", "), rate.join(", ")));
    // Leaves a tenth of headroom: a top rate of 20 gives 0 to 22, which applyNiceNumbers may then
    // widen to round tick values.
    m_pAxisRate->setRange(0, topRate * 1.1);
    m_pAxisRate->applyNiceNumbers();

    const std::vector<Confusion> total = CCopyHistory::TotalConfusions(records);
    // Rows beyond the new total are dropped here, so a shorter list leaves no old entries behind.
    m_pConfusions->setRowCount(static_cast<int>(total.size()));
    for (size_t i = 0; i < total.size(); ++i) {
        const int row = static_cast<int>(i);
        // "-" is the gap of the alignment: a character left out or added.
        const QString played =
            total[i].played == "-" ? tr("(extra)") : QString::fromStdString(total[i].played);
        const QString copied =
            total[i].copied == "-" ? tr("(missing)") : QString::fromStdString(total[i].copied);
        // The table owns its items and deletes the one it replaces, so refilling a row leaks
        // nothing.
        m_pConfusions->setItem(row, 0, new QTableWidgetItem(played));
        m_pConfusions->setItem(row, 1, new QTableWidgetItem(copied));
        m_pConfusions->setItem(row, 2, new QTableWidgetItem(QString::number(total[i].count)));
    }

    QString notes = records.empty()
                        ? tr("No sessions yet.")
                        : tr("%n session(s).", nullptr, static_cast<int>(records.size()));
    // The loader tells its damage in one warning; each is cut to a line or
    // two, so the view keeps its size whatever the file holds.
    for (size_t i = 0; i < warnings.size() && i < kShownWarnings; ++i)
        notes += "\n" + QString::fromStdString(ShownText(warnings[i], kWarningChars));
    if (warnings.size() > kShownWarnings)
        notes += "\n" + tr("... and %1 more").arg(warnings.size() - kShownWarnings);
    m_pNotes->setText(notes);
    m_pNotes->setToolTip(notes);
}
