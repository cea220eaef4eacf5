// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Puts the contest window on the main window: "Contest..." in its window
// menu, before About, and Ctrl+T in it; the window hears the receiver
// through the program's CReceiver, and a pileup and a contest never play at
// once. Once, after the dialog initialised.

class CContestWindow;
class CReceiver;
class CTrainerDlg;
class QAction;
class QWidget;

QAction* AttachContest(CTrainerDlg& dlg, CReceiver* receiver);
// The contest window of a main window, once made (else null).
CContestWindow* ContestWindowOf(QWidget* mainWindow);
// Ends a session running in the main window's contest window as Stop does,
// so its log is checked and its record kept; nothing when none runs.
void StopContestOf(QWidget* mainWindow);
