// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An application-wide keyboard filter: sees every key event of the program's
// windows (dialogs and message boxes included) before the focused control
// does, and never consumes it.
//
// The filter gets a virtual-key code and flags whose bit 31 marks a release.
// X11 turns a held key into repeated release-and-press pairs; the repeated
// releases are dropped here, so a held key is one press, repeated presses and
// one release.

#include "platform/WinTypes.h"

class QWidget;

constexpr int WH_KEYBOARD = 2;
constexpr int HC_ACTION = 0;
constexpr WPARAM VK_TAB = 0x09;
constexpr WPARAM VK_RETURN = 0x0D;
constexpr WPARAM VK_ESCAPE = 0x1B;
constexpr WPARAM VK_SPACE = 0x20;
constexpr LPARAM KF_RELEASE_FLAG = static_cast<LPARAM>(1u << 31);

using HOOKPROC = LRESULT (*)(int code, WPARAM key, LPARAM flags);

struct HHOOK__;
using HHOOK = HHOOK__*;

HHOOK SetWindowsHookExA(int hookType, HOOKPROC proc, void* module, DWORD threadId);
BOOL UnhookWindowsHookEx(HHOOK hook);
LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM key, LPARAM flags);

// Marks a top-level window whose keys belong to it alone: the filter does not
// see keys typed into it or into any of its children. For windows of features
// beside the main dialog (a copy sheet, a receiver), where Space, Enter and Tab
// mean something else.
void SetWindowOwnsKeys(QWidget* window, bool owns = true);
bool WindowOwnsKeys(const QWidget* window);
