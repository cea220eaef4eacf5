// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/WaveReader.h"
#include "platform/MessageBox.h"
#include "res/Resource.h"
#include "res/StringTable.h"

// Kept apart from the reader so that the reader builds without the window
// system (the fuzz build supplies its own).
void ShowWaveError(HWND owner, int stringId) {
    char text[80];
    char caption[80];
    LoadStringA(static_cast<unsigned>(stringId), text, sizeof text);
    LoadStringA(IDS_MMIO_ERROR, caption, sizeof caption);
    ShowMessageBox(owner, text, caption, MB_OK | MB_ICONEXCLAMATION);
}
