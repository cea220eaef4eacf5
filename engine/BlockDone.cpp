// SPDX-License-Identifier: GPL-3.0-or-later
// Each block the device has played comes back to the dialog, which mixes the
// next into it and queues it again.

#include "audio/WaveOutRing.h"
#include "ui/CTrainerDlg.h"

void WaveOutCallback(HWAVEOUT, UINT uMsg, DWORD_PTR dwInstance, DWORD_PTR dwParam1, DWORD_PTR) {
    if (uMsg != WOM_DONE) return;
    reinterpret_cast<CWnd*>(dwInstance)
        ->PostMessage(WM_BLOCKDONE, g_nWaveOutOpening.load(), static_cast<LPARAM>(dwParam1));
}

LRESULT CTrainerDlg::OnBlockDone(WPARAM wParam, LPARAM lParam) {
    auto* header = reinterpret_cast<WAVEHDR*>(lParam);
    // A late block that arrives after the dialog gave its buffers back has
    // nothing to mix into; one handed back by a closed device belongs to no run
    // (the block is already queued again for the next one).
    if (!header || !header->lpData || wParam != g_nWaveOutOpening.load()) return 0;
    for (int i = 0; i < m_nThreads; ++i) {
        if (m_threads[i]) m_threads[i]->SuspendThread();
    }
    MixBlock(header);
    const bool watching = m_runWatch.Watching();
    // A block that cannot be queued again (the device is closed) leaves the ring.
    waveOutPrepareHeader(g_hWaveOut, header, sizeof(WAVEHDR));
    waveOutWrite(g_hWaveOut, header, sizeof(WAVEHDR));
    for (int i = 0; i < m_nThreads; ++i) {
        if (m_threads[i]) m_threads[i]->ResumeThread();
    }
    if (watching) m_runWatch.Flush();
    return 0;
}
