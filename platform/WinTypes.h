// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The small set of integer types, constants and handles that the program's
// code is written against. They mirror the sizes the code relies on: a flag is
// a 32-bit int holding 0 or 1, message parameters are pointer-sized.

#include <cstdint>

using BOOL = int;
using UINT = unsigned int;
using DWORD = std::uint32_t;
using WORD = std::uint16_t;
using BYTE = std::uint8_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using DWORD_PTR = std::uintptr_t;
using INT_PTR = std::intptr_t;
using MMRESULT = UINT;

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

class CWnd;
using HWND = CWnd*;

constexpr UINT WM_USER = 0x0400;
constexpr UINT MM_MCINOTIFY = 0x3B9;

// Dialog results and standard command ids.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Message box styles.
constexpr UINT MB_OK = 0x00000000;
constexpr UINT MB_YESNO = 0x00000004;
constexpr UINT MB_TYPEMASK = 0x0000000F;
constexpr UINT MB_ICONHAND = 0x00000010;
constexpr UINT MB_ICONERROR = MB_ICONHAND;
constexpr UINT MB_ICONQUESTION = 0x00000020;
constexpr UINT MB_ICONEXCLAMATION = 0x00000030;
constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr UINT MB_ICONASTERISK = 0x00000040;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr UINT MB_ICONMASK = 0x000000F0;

constexpr DWORD INFINITE = 0xFFFFFFFF;
