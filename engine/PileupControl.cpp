// SPDX-License-Identifier: GPL-3.0-or-later
// Stop of a pileup run, and what the start and stop share.

#include <cstring>

#include "audio/WaveOutRing.h"
#include "ui/CTrainerDlg.h"

void CTrainerDlg::StopPileup() {
    CloseWaveOut();
    // Both flags go up before any producer is woken, so a waking producer sees them.
    m_bNoMoreCalls.store(1);
    g_bStopAll.store(1);
    ReleaseProducers();
    m_bStreaming = 0;
    ShowPileupStopped();
}

void CTrainerDlg::ReleaseProducers() {
    for (int i = 0; i < m_nThreads; ++i) {
        m_events[i].SetEvent();
        if (m_threads[i]) m_threads[i]->ResumeThread();
        m_threads[i] = nullptr;
    }
}

void CTrainerDlg::ShowPileupStopped() {
    SetButtonIcon(IDC_START, IDI_START);
    EnableOptions();
    m_bRunning = 0;
    m_runWatch.StopRun();
}

void CTrainerDlg::WaitForProducers() {
    for (auto& producer : m_producers) producer->WaitForEnd();
    m_producers.clear();
}

std::string CTrainerDlg::CallFolder() const {
    const char* slash = std::strrchr(m_szCallPattern, '/');
    return slash ? std::string(m_szCallPattern, slash + 1) : std::string();
}
