// SPDX-License-Identifier: GPL-3.0-or-later
// The contest window in German, as a user with LANG=de_DE.UTF-8 gets it; the
// translation built from translations/voxhive_de.ts into the program's folder.

#include "startup/WindowTranslations.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTranslator>

#include "contest/CContestWindow.h"

TEST(WindowTranslations, TheContestWindowSpeaksGermanForAGermanLocale) {
    QTranslator french;
    EXPECT_FALSE(LoadWindowTranslation(french, QLocale(QStringLiteral("fr_FR"))));
    QTranslator german;
    ASSERT_TRUE(LoadWindowTranslation(german, QLocale(QStringLiteral("de_DE"))));
    ASSERT_TRUE(QCoreApplication::installTranslator(&german));
    QTemporaryDir dir;
    QWidget main;
    {
        CContestWindow window(&main, {}, dir.filePath("history.jsonl").toStdString(),
                              dir.filePath("contest.conf").toStdString());
        EXPECT_EQ(window.RecordButton()->text(), "Ansagen aufnehmen...");
        EXPECT_EQ(window.SaveLogButton()->text(), "Log speichern...");
        EXPECT_EQ(window.StatusLabel()->text(),
                  "Rufzeichen eintragen, dann Start, F1 oder Enter bei leerem Rufzeichenfeld "
                  "drücken.");
        bool exchange = false;
        for (const QPushButton* b : window.findChildren<QPushButton*>())
            exchange = exchange || b->text() == "F2 Austausch";
        EXPECT_TRUE(exchange);
        // Longer words still fit beside the main window on a 1280-pixel screen.
        EXPECT_LE(window.minimumSizeHint().width() + 10, (1280 - 418) / 2);
    }
    QCoreApplication::removeTranslator(&german);
    // Without it, the window's own English.
    CContestWindow english(&main, {}, dir.filePath("history.jsonl").toStdString(),
                           dir.filePath("contest.conf").toStdString());
    EXPECT_EQ(english.RecordButton()->text(), "Record my messages...");
}
