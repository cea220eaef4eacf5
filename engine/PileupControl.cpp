// SPDX-License-Identifier: GPL-3.0-or-later
// Stop of a pileup run, and what the start and stop share.

#include <cstring>

#include "engine/CPileupEngine.h"

void CPileupEngine::StopPileup() {
    CloseOutput();
    // Both flags go up before any producer is woken, so a waking producer sees them.
    m_bNoMoreCalls.store(1);
    g_bStopAll.store(1);
    ReleaseProducers();
    m_bStreaming = 0;
    ShowPileupStopped();
}

void CPileupEngine::ReleaseProducers() {
    for (int i = 0; i < m_nThreads; ++i) {
        m_events[i].SetEvent();
        if (m_threads[i]) m_threads[i]->ResumeThread();
        m_threads[i] = nullptr;
    }
}

void CPileupEngine::ShowPileupStopped() {
    ShowStartReleased();
    m_bRunning = 0;
    m_runWatch.StopRun();
}

void CPileupEngine::WaitForProducers() {
    for (auto& producer : m_producers) producer->WaitForEnd();
    m_producers.clear();
}

std::string CPileupEngine::CallFolder() const {
    const char* slash = std::strrchr(m_szCallPattern, '/');
    return slash ? std::string(m_szCallPattern, slash + 1) : std::string();
}
