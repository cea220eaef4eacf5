// SPDX-License-Identifier: GPL-3.0-or-later
#include "workspace/WindowMenu.h"

#include <QAction>
#include <QMenu>

// Scans the menu's actions from the end for a separator; with none, before stays null and
// insertAction appends.
void InsertBeforeAbout(QMenu& menu, QAction* action) {
    QAction* before = nullptr;
    const QList<QAction*> items = menu.actions();
    for (qsizetype i = items.size() - 1; i >= 0 && !before; --i) {
        if (items[i]->isSeparator()) before = items[i];
    }
    menu.insertAction(before, action);
}
