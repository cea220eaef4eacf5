// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAccessible>
#include <QLineEdit>
#include <QVBoxLayout>

#include "access/AccessibleRoles.h"
#include "access/CAnnouncer.h"

TEST(CAnnouncer, OneAnnouncerAWindowThatDrawsNothingAndIsANotification) {
    InstallAccessibleRoles();
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* field = new QLineEdit(&window);
    layout->addWidget(field);
    window.resize(200, 80);
    window.show();
    const QSize before = window.size();

    CAnnouncer::Announce(field, "K1ABC correct");
    CAnnouncer* announcer = CAnnouncer::Of(&window);
    ASSERT_NE(announcer, nullptr);
    // Said through the widget or the window, it is the same one.
    EXPECT_EQ(CAnnouncer::Of(field), announcer);
    EXPECT_EQ(announcer->Text(), "K1ABC correct");
    EXPECT_EQ(announcer->Count(), 1);
    EXPECT_EQ(window.size(), before);
    EXPECT_TRUE(announcer->size().isEmpty());
    EXPECT_EQ(announcer->focusPolicy(), Qt::NoFocus);

    // The same text again is a new announcement; an empty one is none.
    announcer->Say("K1ABC correct");
    announcer->Say("");
    EXPECT_EQ(announcer->Count(), 2);
    EXPECT_EQ(announcer->Text(), "K1ABC correct");

    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(announcer);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), QAccessible::Notification);
    EXPECT_EQ(a->text(QAccessible::Name), "K1ABC correct");
}

TEST(CAnnouncer, NothingWithoutAWidget) {
    EXPECT_EQ(CAnnouncer::Of(nullptr), nullptr);
    CAnnouncer::Announce(nullptr, "lost");  // does not crash
}
