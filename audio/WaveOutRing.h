// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The output device and its ring of 128 blocks of 64 samples. All blocks are
// queued at once; each block the device has played comes back through
// WaveOutCallback, is refilled by the mixer and queued again, so the device's
// completions clock the whole pileup.

#include <atomic>

#include "platform/WaveOut.h"

constexpr int kWaveBlockCount = 128;
constexpr int kBlockSamples = 64;
constexpr int kBlockBytes = kBlockSamples * 2;
constexpr int kBlockBufferBytes = 148;

extern HWAVEOUT g_hWaveOut;
extern UINT g_nWaveOutDevice;
extern WAVEHDR g_waveBlocks[kWaveBlockCount];
extern char g_szWaveError[128];
// Late blocks of the last run, counted until its device was closed.
extern DWORD g_nLateBlocks;

// Posted to the window given to OpenWaveOut when its device is lost during the
// run; wParam tells which opening it was.
constexpr UINT WM_SOUNDLOST = WM_USER + 140;
// Which opening of the device is the current one: wParam of WM_SOUNDLOST and
// of WM_BLOCKDONE, so that what a closed device handed back is told from the
// blocks of the run that follows. Read by the output callback's thread.
extern std::atomic<WPARAM> g_nWaveOutOpening;

int AllocWaveBlocks();
void FreeWaveBlocks();
int OpenWaveOut(HWND hwnd);
int PrimeWaveOut(HWND hwnd);
MMRESULT CloseWaveOut();
