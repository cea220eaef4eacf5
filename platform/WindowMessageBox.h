// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's message box: a modal Qt box when a GUI application exists and
// this is its thread, "caption: text" on standard error otherwise.

#include <string>

#include "platform/WinTypes.h"

int WindowMessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type);
