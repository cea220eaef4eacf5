// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/WaveOutRing.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/MessageBox.h"
#include "ui/CTrainerDlg.h"

// Keeps the output device and its ring of sample blocks in globals, and takes them through one
// run. The blocks are allocated first, the device is opened paused, every block is queued as
// silence and playback is released; closing stops the device before the buffers may be freed. Each
// opening gets a new number, so late messages can be matched to the device that sent them.
HWAVEOUT g_hWaveOut = nullptr;
UINT g_nWaveOutDevice = 0;
WAVEHDR g_waveBlocks[kWaveBlockCount] = {};
char g_szWaveError[128] = {};
DWORD g_nLateBlocks = 0;
std::atomic<WPARAM> g_nWaveOutOpening{0};

namespace {
void ShowWaveOutError(HWND hwnd, MMRESULT error) {
    waveOutGetErrorTextA(error, g_szWaveError, sizeof g_szWaveError);
    // No caption of its own: the box carries the application's name.
    ShowMessageBox(hwnd, g_szWaveError, nullptr, MB_OK);
}
}  // namespace

int AllocWaveBlocks() {
    // All pointers are cleared first, so that after a failure partway FreeWaveBlocks meets only
    // valid or null ones.
    for (WAVEHDR& block : g_waveBlocks) block.lpData = nullptr;
    for (WAVEHDR& block : g_waveBlocks) {
        block.lpData = static_cast<char*>(std::calloc(1, kBlockBufferBytes));
        if (!block.lpData) return 0;
        block.dwBufferLength = kBlockBytes;
        block.dwFlags = 0;
    }
    return 1;
}

void FreeWaveBlocks() {
    for (WAVEHDR& block : g_waveBlocks) {
        std::free(block.lpData);
        // Nulling the pointer makes a second call harmless and lets PrimeWaveOut detect the
        // missing buffer.
        block.lpData = nullptr;
    }
}

int OpenWaveOut(HWND hwnd) {
    const WAVEFORMATEX format = PcmFormat(11025);
    MMRESULT result = waveOutOpen(&g_hWaveOut, g_nWaveOutDevice, &format,
                                  reinterpret_cast<DWORD_PTR>(&WaveOutCallback),
                                  reinterpret_cast<DWORD_PTR>(hwnd), CALLBACK_FUNCTION);
    if (result != MMSYSERR_NOERROR) {
        g_hWaveOut = nullptr;
        ShowWaveOutError(hwnd, result);
        return 0;
    }
    // Held until the whole ring is queued: 128 blocks of 64 samples at 11025 Hz are about 0.74
    // seconds of sound.
    waveOutPause(g_hWaveOut);
    g_nLateBlocks = 0;
    const WPARAM opening = ++g_nWaveOutOpening;
    // The number is captured by value, so a notice keeps its own opening's number even after a
    // later one raises the counter.
    waveOutSetLostNotify(g_hWaveOut, [hwnd, opening] { hwnd->PostMessage(WM_SOUNDLOST, opening); });
    return 1;
}

int PrimeWaveOut(HWND hwnd) {
    for (WAVEHDR& block : g_waveBlocks) {
        MMRESULT result = MMSYSERR_INVALPARAM;  // a block without a buffer is never queued
        if (block.lpData) {
            std::memset(block.lpData, 0, kBlockBytes);
            result = waveOutPrepareHeader(g_hWaveOut, &block, sizeof(WAVEHDR));
            if (result == MMSYSERR_NOERROR)
                result = waveOutWrite(g_hWaveOut, &block, sizeof(WAVEHDR));
        }
        if (result != MMSYSERR_NOERROR) {
            ShowWaveOutError(hwnd, result);
            // Takes back the blocks queued before the failure, so no device stays open.
            CloseWaveOut();
            return 0;
        }
    }
    waveOutRestart(g_hWaveOut);
    return 1;
}

MMRESULT CloseWaveOut() {
    if (!g_hWaveOut) return MMSYSERR_INVALHANDLE;
    DWORD late = 0;
    // Has to be read while the handle is still open.
    waveOutGetLateBlocks(g_hWaveOut, &late);
    g_nLateBlocks = late;
    if (late > 0) std::fprintf(stderr, "%lu blocks came late\n", static_cast<unsigned long>(late));
    // The reset returns the queued blocks, which must happen before their headers are unprepared
    // and the device is closed.
    waveOutReset(g_hWaveOut);
    for (WAVEHDR& block : g_waveBlocks) waveOutUnprepareHeader(g_hWaveOut, &block, sizeof(WAVEHDR));
    MMRESULT result = waveOutClose(g_hWaveOut);
    g_hWaveOut = nullptr;
    return result;
}
