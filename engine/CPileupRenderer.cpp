#include "engine/CPileupRenderer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <atomic>

#include "audio/WaveOutRing.h"
#include "platform/CFileWaveOut.h"
#include "receiver/CReceiverProcessor.h"
#include "ui/CTrainerDlg.h"

namespace {
constexpr int kPrimingSamples = kWaveBlockCount * kBlockSamples;
}

int CPileupRenderer::Render(const PileupRenderSettings& settings, std::vector<std::string>& log,
                            std::string& error) {
    const auto total = static_cast<std::uint64_t>(kPrimingSamples + settings.seconds * 11025 + 0.5);
    CFileWaveOut output(settings.output);
    output.SetLimit(total);

    CTrainerDlg dlg;
    CTrainerDlg* previousMain = g_pMainDlg;
    g_pMainDlg = &dlg;
    dlg.m_seedOverride = settings.seed;
    dlg.m_callFolderOverride = settings.callFolder;
    dlg.Create();
    CReceiverHook receiver(settings.receiver, dlg.m_dNoiseLevel);

    dlg.m_nStations = settings.stations;
    dlg.m_bSsb = settings.ssb;
    dlg.m_bQsb = settings.qsb;
    dlg.m_bDrift = settings.drift;
    dlg.m_bNoise = settings.noise;
    dlg.m_bLoop = settings.loop;
    dlg.m_bLog = settings.log;
    dlg.UpdateData(FALSE);

    // Held until the run is set up; then a block plays when the mixer has
    // caught up and no producer is still preparing its call.
    std::atomic<bool> armed{false};
    std::vector<StationSlot*> runSlots;
    std::vector<CWinThread*> threads;
    output.SetGate([&](const CWaveOutStream& stream) {
        if (!armed.load(std::memory_order_acquire)) return false;
        if (stream.QueuedBlocks() < kWaveBlockCount) return false;
        for (size_t i = 0; i < runSlots.size(); ++i) {
            if (runSlots[i]->nState.load(std::memory_order_acquire) == SLOT_READY) continue;
            if (runSlots[i]->nExitState.load() == SLOT_ENDED || threads[i]->HasEnded()) continue;
            return false;
        }
        return true;
    });

    dlg.StartPileup();
    int ok = dlg.m_bStreaming;
    if (ok) {
        for (int i = 0; i < dlg.m_nThreads; ++i) {
            runSlots.push_back(&dlg.m_slots[i]);
            threads.push_back(dlg.m_threads[i]);
        }
        armed.store(true, std::memory_order_release);
        QElapsedTimer progress;
        progress.start();
        while (output.SamplesWritten() < total && !output.Failed()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            if (m_progress && progress.elapsed() > 250) {
                progress.restart();
                const std::uint64_t written = output.SamplesWritten();
                m_progress((written > kPrimingSamples ? written - kPrimingSamples : 0) / 11025.0);
            }
        }
        armed.store(false);
        dlg.StopPileup();
        m_nLateBlocks = g_nLateBlocks;
        QCoreApplication::sendPostedEvents();
    }
    dlg.WaitForProducers();
    QCoreApplication::sendPostedEvents();

    if (!ok) {
        error = "the pileup could not start";
    } else if (output.Failed()) {
        error = output.ErrorText();
        ok = 0;
    } else {
        for (int i = 0; i < dlg.m_comboLog.GetCount(); ++i)
            log.push_back(dlg.m_comboLog.GetLBText(i));
    }
    dlg.OnCancel();
    g_pMainDlg = previousMain;
    return ok;
}
