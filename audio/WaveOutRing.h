#pragma once
// The output device and its ring of 128 blocks of 64 samples. All blocks are
// queued at once; each block the device has played comes back through
// WaveOutCallback, is refilled by the mixer and queued again, so the device's
// completions clock the whole pileup.

#include "platform/WaveOut.h"

constexpr int kWaveBlockCount = 128;
constexpr int kBlockSamples = 64;
constexpr int kBlockBytes = kBlockSamples * 2;
constexpr int kBlockBufferBytes = 148;

extern HWAVEOUT g_hWaveOut;
extern UINT g_nWaveOutDevice;
extern WAVEHDR g_waveBlocks[kWaveBlockCount];
extern char g_szWaveError[128];

int AllocWaveBlocks();
void FreeWaveBlocks();
int OpenWaveOut(HWND hwnd);
int PrimeWaveOut(HWND hwnd);
MMRESULT CloseWaveOut();
