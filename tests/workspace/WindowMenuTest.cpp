// SPDX-License-Identifier: GPL-3.0-or-later
// A feature's item goes before the last separator, the one before About.

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include "workspace/WindowMenu.h"

namespace {

// Checks where InsertBeforeAbout puts new actions, by flattening the menu into a list of texts
// with "-" for a separator.
QStringList Items(const QMenu& menu) {
    QStringList texts;
    for (const QAction* a : menu.actions()) texts << (a->isSeparator() ? "-" : a->text());
    return texts;
}

TEST(WindowMenu, FeaturesGoBeforeTheLastSeparatorInTheOrderTheyCome) {
    QMenu menu;
    menu.addAction("Move");
    menu.addSeparator();
    menu.addAction("Close");
    menu.addSeparator();
    menu.addAction("About");
    InsertBeforeAbout(menu, new QAction("Receiver", &menu));
    // The last separator still stands before About, so this lands after Receiver and keeps the
    // order of the calls.
    InsertBeforeAbout(menu, new QAction("Contest", &menu));
    EXPECT_EQ(Items(menu),
              (QStringList{"Move", "-", "Close", "Receiver", "Contest", "-", "About"}));

    QMenu bare;
    bare.addAction("Close");
    // With no separator to go before, the item is added at the end.
    InsertBeforeAbout(bare, new QAction("Receiver", &bare));
    EXPECT_EQ(Items(bare), (QStringList{"Close", "Receiver"}));
}

}  // namespace
