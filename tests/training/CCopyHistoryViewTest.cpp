// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAccessible>
#include <QChartView>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QTableWidget>

#include "training/CCopyHistoryView.h"

namespace {

// Gives the history view made-up sessions and reads back what it would show. One test looks at the
// chart's points, its date axis and the table of confusions; the other reads the text that a
// screen reader gets for the chart. Session fills in just the fields the first test needs.
CopyHistoryRecord Session(const char* date, double accuracy, std::vector<Confusion> confusions) {
    CopyHistoryRecord r;
    r.date = date;
    r.seconds = 60;
    r.summary.accuracy = accuracy;
    r.summary.correct = 5;
    r.confusions = std::move(confusions);
    return r;
}

TEST(CCopyHistoryViewTest, SessionsStandAtTheirDatesAndGapsAreNamed) {
    CCopyHistoryView view;
    view.ShowHistory({Session("2026-12-20T10:00:00", 0.5, {{"A", "-", 2}}),
                      Session("2026-12-24T18:30:00", 0.75, {{"-", "E", 1}, {"Q", "O", 3}})},
                     {});
    const QLineSeries* accuracy = view.AccuracySeries();
    ASSERT_EQ(accuracy->count(), 2);
    // The text names no time zone, so it is taken as local time. Parsing the same text here keeps
    // the check independent of the machine's zone.
    const QDateTime first = QDateTime::fromString("2026-12-20T10:00:00", Qt::ISODate);
    const QDateTime second = QDateTime::fromString("2026-12-24T18:30:00", Qt::ISODate);
    EXPECT_EQ(accuracy->at(0).x(), static_cast<double>(first.toMSecsSinceEpoch()));
    EXPECT_EQ(accuracy->at(1).x(), static_cast<double>(second.toMSecsSinceEpoch()));
    // The series holds percent, so 0.75 becomes 75.
    EXPECT_DOUBLE_EQ(accuracy->at(1).y(), 75.0);
    // The axis is in dates and holds both sessions.
    EXPECT_LT(view.DateAxis()->min(), first);
    EXPECT_GT(view.DateAxis()->max(), second);
    EXPECT_FALSE(view.DateAxis()->format().contains("%d"));

    const QTableWidget* table = view.findChild<QTableWidget*>();
    ASSERT_NE(table, nullptr);
    QStringList rows;
    // Rows are gathered as played>copied and then searched, so the order of the table is left
    // open.
    for (int r = 0; r < table->rowCount(); ++r)
        rows << table->item(r, 0)->text() + ">" + table->item(r, 1)->text();
    // A dash in a record means no character. On the copied side it reads as missing, on the played
    // side as extra.
    EXPECT_TRUE(rows.contains("A>(missing)")) << rows.join(" ").toStdString();
    EXPECT_TRUE(rows.contains("(extra)>E")) << rows.join(" ").toStdString();
    EXPECT_TRUE(rows.contains("Q>O")) << rows.join(" ").toStdString();
}

TEST(CCopyHistoryView, TheChartsPointsAreInItsDescription) {
    CCopyHistoryView view;
    // The interface is fetched once and asked again after each ShowHistory, so its text has to
    // follow the data.
    QAccessibleInterface* chart = QAccessible::queryAccessibleInterface(view.ChartView());
    ASSERT_NE(chart, nullptr);
    view.ShowHistory({}, {});
    EXPECT_EQ(chart->text(QAccessible::Description).toStdString(), "No sessions yet.");

    std::vector<CopyHistoryRecord> records(2);
    records[0].summary.accuracy = 0.5;
    records[0].summary.correct = 3;
    records[0].seconds = 60;
    records[1].summary.accuracy = 0.755;
    records[1].summary.correct = 9;
    records[1].seconds = 120;
    view.ShowHistory(records, {});
    EXPECT_EQ(chart->text(QAccessible::Name).toStdString(), "Chart of the last sessions");
    // 0.755 is rounded to 76 percent. The rates are 3 * 60 / 60 = 3.0 and 9 * 60 / 120 = 4.5.
    EXPECT_EQ(chart->text(QAccessible::Description).toStdString(),
              "The last 2 sessions, oldest first: accuracy 50, 76 percent; correct calls per "
              "minute 3.0, 4.5.");
    // One session needs its own wording, without the count.
    records.resize(1);
    view.ShowHistory(records, {});
    EXPECT_EQ(chart->text(QAccessible::Description).toStdString(),
              "The last session, oldest first: accuracy 50 percent; correct calls per minute 3.0.");
}

}  // namespace
