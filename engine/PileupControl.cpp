// Start and stop of a pileup run.

#include "audio/WaveOutRing.h"
#include "ui/CTrainerDlg.h"

void CTrainerDlg::StopPileup() {
    CloseWaveOut();
    // Both flags go up before any producer is woken, so a waking producer sees them.
    m_bNoMoreCalls.store(1);
    g_bStopAll.store(1);
    for (int i = 0; i < m_nThreads; ++i) {
        m_events[i].SetEvent();
        if (m_threads[i]) m_threads[i]->ResumeThread();
        m_threads[i] = nullptr;
    }
    m_bStreaming = 0;
    ShowPileupStopped();
}

void CTrainerDlg::ShowPileupStopped() {
    SetButtonIcon(IDC_START, IDI_START);
    EnableOptions();
    m_bRunning = 0;
}
