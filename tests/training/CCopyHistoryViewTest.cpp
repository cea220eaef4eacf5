// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAccessible>
#include <QChartView>

#include "training/CCopyHistoryView.h"

TEST(CCopyHistoryView, TheChartsPointsAreInItsDescription) {
    CCopyHistoryView view;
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
    EXPECT_EQ(chart->text(QAccessible::Description).toStdString(),
              "The last 2 sessions, oldest first: accuracy 50, 76 percent; correct calls per "
              "minute 3.0, 4.5.");
    records.resize(1);
    view.ShowHistory(records, {});
    EXPECT_EQ(chart->text(QAccessible::Description).toStdString(),
              "The last session, oldest first: accuracy 50 percent; correct calls per minute 3.0.");
}
