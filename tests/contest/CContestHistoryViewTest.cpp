// SPDX-License-Identifier: GPL-3.0-or-later
// The History tab's chart: every contest's sessions, or one contest's.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineSeries>

#include "contest/CContestHistoryView.h"

// Feeds hand-built history records to the view, picks contests through its chooser, and reads back
// the plotted points and the notes text. ShowHistory supplies the data and the chooser's current
// entry filters it, so both the series and the notes depend on the two together. The filter
// outlives a second ShowHistory, and later checks in each test rely on the choice made earlier.
TEST(CContestHistoryView, TheChartShowsOneContestAtATimeWhenChosen) {
    std::vector<ContestHistoryRecord> records(4);
    const char* contests[] = {"wpx", "naqp", "wpx", "cqww"};
    for (int i = 0; i < 4; ++i) {
        records[i].contest = contests[i];
        // Scores run 10, 20, 30, 40, so a point's height tells which record it came from: wpx must
        // give 10 and 30, in record order.
        records[i].summary.score = 10 * (i + 1);
        records[i].summary.ratePerHour = 100;
    }
    CContestHistoryView view;
    view.ShowHistory(records, {});
    QComboBox* chooser = view.ContestChooser();
    ASSERT_EQ(chooser->currentData().toString(), "");
    EXPECT_EQ(view.ScoreSeries()->count(), 4);

    chooser->setCurrentIndex(chooser->findData("wpx"));
    ASSERT_EQ(view.ScoreSeries()->count(), 2);
    EXPECT_EQ(view.ScoreSeries()->at(0).y(), 10);
    EXPECT_EQ(view.ScoreSeries()->at(1).y(), 30);
    EXPECT_TRUE(view.Notes()->text().startsWith("2 session")) << view.Notes()->text().toStdString();

    // The choice stays when the history is read again after a session.
    records.push_back(records[1]);
    // The added record is a copy of the naqp one, so five records still leave two wpx points; a
    // chooser reset to all contests would plot five.
    view.ShowHistory(records, {"a warning"});
    EXPECT_EQ(view.ScoreSeries()->count(), 2);
    EXPECT_TRUE(view.Notes()->text().endsWith("a warning"));

    // None of the records is of ss, which makes this the empty case: no points, and a note in
    // place of the session count.
    chooser->setCurrentIndex(chooser->findData("ss"));
    EXPECT_EQ(view.ScoreSeries()->count(), 0);
    EXPECT_TRUE(view.Notes()->text().startsWith("No sessions of this contest"));
}

TEST(CContestHistoryView, TheNotesGiveTheLastTalkSessionsShare) {
    std::vector<ContestHistoryRecord> records(4);
    const char* contests[] = {"wpx", "wpx", "naqp", "wpx"};
    for (int i = 0; i < 4; ++i) records[i].contest = contests[i];
    records[0].summary.spoken = 10;
    records[0].summary.recognised = 5;
    records[2].summary.spoken = 12;
    records[2].summary.recognised = 9;
    CContestHistoryView view;
    view.ShowHistory(records, {});
    // Over all contests the newest record with spoken above zero is the third, 9 / 12 = 75 %; the
    // fourth sets no talk and is passed over.
    const std::string naqp =
        "The last session with talk: 9 of 12 spoken transmissions recognised (75 %).";
    EXPECT_NE(view.Notes()->text().toStdString().find(naqp), std::string::npos)
        << view.Notes()->text().toStdString();
    // Of one contest: its own last session with talk, past the later one without.
    QComboBox* chooser = view.ContestChooser();
    chooser->setCurrentIndex(chooser->findData("wpx"));
    EXPECT_NE(view.Notes()->text().toStdString().find("5 of 10 spoken transmissions recognised "
                                                      "(50 %)"),
              std::string::npos)
        << view.Notes()->text().toStdString();
    // The naqp record still has its 12 spoken, so talk goes unmentioned only while the wpx choice
    // holds.
    records[0].summary.spoken = 0;
    view.ShowHistory(records, {});
    EXPECT_EQ(view.Notes()->text().toStdString().find("talk"), std::string::npos)
        << "no talk, no word of it";
}
