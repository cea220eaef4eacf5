// SPDX-License-Identifier: GPL-3.0-or-later
// A run whose output device is lost ends as Stop would end it, with a word
// to the operator.

#include <string>

#include "audio/WaveOutRing.h"
#include "platform/MessageBox.h"
#include "ui/CTrainerDlg.h"

LRESULT CTrainerDlg::OnSoundLost(WPARAM wParam, LPARAM) {
    // A notice of a device that has since been closed is old news.
    if (!m_bStreaming || !g_hWaveOut || wParam != g_nWaveOutOpening) return 0;
    std::string what;
    if (waveOutGetLostText(g_hWaveOut, what) != MMSYSERR_NOERROR) return 0;
    StopPileup();
    const std::string text = "The sound device was lost: " + what;
    ShowMessageBox(this, text.c_str(), nullptr, MB_OK);
    return 0;
}
