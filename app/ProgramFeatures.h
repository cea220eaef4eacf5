// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The features the program attaches to its main window once it has
// initialised: the receiver, the copy sheet, the review, the contest and the
// call-list recorder, each with its window-menu item and shortcut, and the main
// window's accessible names and keys.

#include <functional>

class CReceiver;
class CTrainerDlg;

// Returns what stops the features' own sessions as their Stop buttons do (a
// contest running), for a program that must end at once. With openContest the
// contest window opens beside the main window once that is shown.
std::function<void()> AttachProgramFeatures(CTrainerDlg& dlg, CReceiver& receiver,
                                            bool openContest = false);
