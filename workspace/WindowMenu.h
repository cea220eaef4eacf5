// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's menu as the features share it: their items sit together
// before the separator that leads to About.

class QAction;
class QMenu;

// Before the menu's last separator; at the end when it has none.
void InsertBeforeAbout(QMenu& menu, QAction* action);
