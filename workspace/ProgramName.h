// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The caption of the message boxes of the windows beside the main one. The
// main window's own boxes keep the application name (the executable's).

constexpr char kProgramName[] = "Voxhive";
