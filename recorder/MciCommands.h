// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The recorder's media commands: one operation per command on the
// "waveaudio" device, each showing its own failure in one box and answering 1
// for success or 0 for failure. All run on the dialog's thread; hwnd owns the
// boxes and receives the end notices.

#include "platform/Mci.h"
#include "platform/WinTypes.h"

// The recorder's one open device; 0 while none is open.
extern MCIDEVICEID g_nMciDevice;
// The element name of a new recording, and the cleared call name.
extern const char g_szEmpty[];

// element "" opens a new, empty recording; otherwise the WAVE file so named.
// On failure *id is left as it was.
int MciOpenWave(HWND hwnd, const char* element, MCIDEVICEID* id);
int MciSetTimeFormat(HWND hwnd, MCIDEVICEID id);
// Time format milliseconds and PCM, 1 channel, 11025 samples/s, 16 bits.
int MciSetRecordFormat(HWND hwnd, MCIDEVICEID id);
// Plays from `from` ms to the end; notice at the end.
int MciPlayFrom(HWND hwnd, MCIDEVICEID id, DWORD from);
// Records from the current position up to `to` ms; notice at the end.
int MciRecordTo(HWND hwnd, MCIDEVICEID id, DWORD to);
void MciStop(HWND hwnd, MCIDEVICEID id);
// Stops without waiting: a recording still takes the sound on its way, and
// notifyWnd gets the notice once it is complete.
int MciStopNotify(HWND hwnd, MCIDEVICEID id, HWND notifyWnd);
// The device's mode (MCI_MODE_RECORD while a stopped recording still takes
// its last sound); 0 on failure.
DWORD MciMode(HWND hwnd, MCIDEVICEID id);
int MciSaveFile(HWND hwnd, MCIDEVICEID id, const char* fileName);
void MciClose(HWND hwnd, MCIDEVICEID id);
// The box: the error's text, captioned "MultiMedia I/O Error", warning icon.
void MciShowError(HWND hwnd, MCIERROR error);
