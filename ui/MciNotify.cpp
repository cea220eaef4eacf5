// SPDX-License-Identifier: GPL-3.0-or-later
// The end of a recording or a playback, reported by the media device. The code
// and the device are not examined: every notice is treated alike.

#include "ui/CTrainerDlg.h"

LRESULT CTrainerDlg::OnMciNotify(WPARAM, LPARAM) {
    if (m_bRecording) StopRecording();
    if (m_bRunning) StopPileup();
    if (m_bPlaying) StopPlayback();
    return 0;
}
