// SPDX-License-Identifier: GPL-3.0-or-later
// Start of a pileup run: the call list, the log, the slots, the producers and
// the output, with the four failure messages.

#include "engine/CBandHook.h"
#include "engine/CPileupEngine.h"
#include "platform/MessageBox.h"

void CPileupEngine::StartPileup() {
    if (m_bRunning || !PileupMayStart()) return;
    if (m_pileupStartAllowed && !m_pileupStartAllowed()) return;
    // No producer of an earlier run may touch the call list, the log or the
    // slots from here on.
    WaitForProducers();

    if (!ShuffleCallList()) {
        ShowMessageBox(MessageOwner(), "No data file found", nullptr, MB_OK);
        return;
    }

    m_bStreaming = 0;
    ShowStartPressed();

    m_nLogCount = 0;
    m_bRunning = 1;
    m_nNextCall = 0;
    g_bStopAll.store(0);
    m_bNoMoreCalls.store(0);
    m_nRunId.fetch_add(1);

    {
        std::lock_guard<std::mutex> lock(m_logMutex);
        m_log.clear();
    }
    LockOptions();

    const int n = m_nStations + (m_bNoise ? 1 : 0);
    m_nThreads = n;
    m_nMixDivisor = n;
    if (m_pBandHook) m_pBandHook->RunStarted(m_nStations, n);
    m_runWatch.StartRun({m_nStations, m_bSsb, m_bQsb, m_bDrift, m_bNoise, m_bLoop, m_bLog,
                         CallFolder(), m_dNoiseLevel, m_nMixDivisor});

    for (int i = 0; i < n; ++i) {
        m_events[i].ResetEvent();
        m_threads[i] = nullptr;
        m_playPos[i] = 0;
        StationSlot& slot = m_slots[i];
        slot.nIndex.store(i);
        slot.nState.store(SLOT_EMPTY);
        slot.nSampleCount.store(0);
        slot.nExitState.store(0);
        slot.pEngine = this;
        if (!slot.pSamples) {
            ShowMessageBox(MessageOwner(), "Thread Buffer allocate error", nullptr, MB_OK);
            StopPileup();
            return;
        }
        AFX_THREADPROC proc = (i == 0 && m_bNoise) ? &NoiseThreadProc : &StationThreadProc;
        CWinThread* thread = AfxBeginThread(proc, &slot, THREAD_PRIORITY_NORMAL, 0, 0, nullptr);
        m_producers.emplace_back(thread);
        m_threads[i] = thread;
    }

    // A run with a schedule is clocked by its caller (CRenderClock): no device.
    if (m_pSchedule) {
        m_bStreaming = 1;
        return;
    }
    // The device has already shown its own text (and closed itself on a failed prime).
    if (const char* failure = OpenOutput()) {
        g_bStopAll.store(1);
        ReleaseProducers();
        ShowMessageBox(MessageOwner(), failure, nullptr, MB_OK);
        ShowPileupStopped();
        return;
    }
    m_bStreaming = 1;
}
