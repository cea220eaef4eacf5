// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/CPileupRenderer.h"

#include <QCoreApplication>
#include <chrono>

#include "audio/WaveOutRing.h"
#include "dsp/SampleClock.h"
#include "engine/CRenderSchedule.h"
#include "library/CallList.h"
#include "library/WaveReader.h"
#include "platform/CFileWaveOut.h"
#include "platform/DirList.h"
#include "receiver/CReceiverProcessor.h"
#include "ui/CTrainerDlg.h"

namespace {
constexpr int kPrimingSamples = kWaveBlockCount * kBlockSamples;

// Whether at least one of the folder's call files can be read; none at all
// counts as readable here (the start reports an empty folder itself).
bool AnyCallReadable(CTrainerDlg& dlg, std::string& error) {
    const std::vector<std::string> names = ListMatchingFiles(dlg.m_szCallPattern, kMaxCallName);
    if (names.empty()) return true;
    const std::string folder = dlg.CallFolder();
    for (const std::string& name : names) {
        short* samples = nullptr;
        unsigned bytes = 0;
        if (ReadWaveFileQuiet(&dlg, (folder + name).c_str(), &samples, &bytes)) return true;
    }
    error = "none of the " + std::to_string(names.size()) + " call files in " + folder +
            " can be read (16-bit mono PCM WAVE at 11025 Hz)";
    return false;
}
}  // namespace

int CPileupRenderer::Render(const PileupRenderSettings& settings, std::vector<std::string>& log,
                            std::string& error) {
    const auto total = static_cast<std::uint64_t>(kPrimingSamples + settings.seconds * 11025 + 0.5);

    // A render is a run of the program from its start: the shared clocks
    // start at 0 there, so they do here, whatever ran before in this process.
    SetClock(g_sampleClock, 0);
    SetClock(g_fadeClock, 0);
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

    if (!AnyCallReadable(dlg, error)) {
        dlg.OnCancel();
        g_pMainDlg = previousMain;
        return 0;
    }

    CFileWaveOut output(settings.output);
    CRenderSchedule schedule(settings.stations + (settings.noise ? 1 : 0));
    dlg.m_pSchedule = &schedule;
    dlg.m_pBandHook = m_pBandHook;

    if (m_pObserver) dlg.m_runWatch.AddObserver(m_pObserver);
    dlg.StartPileup();
    int ok = dlg.m_bStreaming;
    if (ok) {
        auto lastReport = std::chrono::steady_clock::now();
        while (output.SamplesWritten() < total) {
            // Every producer handed a slot back has taken its next call, and
            // every sample this block mixes is final.
            schedule.WaitForTurns();
            // The slots whose producers are making what the block needs are
            // waited for last: by then most are done.
            int busy[kSlotCount];
            int needs[kSlotCount];
            int nBusy = 0;
            for (int i = 0; i < dlg.m_nThreads; ++i) {
                const StationSlot& slot = dlg.m_slots[i];
                if (slot.nState.load(std::memory_order_acquire) != SLOT_READY) continue;
                const int count = slot.nSampleCount.load(std::memory_order_relaxed);
                const int needed = dlg.m_playPos[i] + kBlockSamples;
                const int samples = needed < count ? needed : count;
                if (!schedule.TrySamples(i, samples)) {
                    busy[nBusy] = i;
                    needs[nBusy++] = samples;
                }
            }
            for (int k = 0; k < nBusy; ++k) schedule.WaitForSamples(busy[k], needs[k]);
            if (!output.PlayBlock()) break;
            // The finished block reaches the mixer, which fills and requeues it.
            QCoreApplication::sendPostedEvents();
            if (m_progress) {
                const auto now = std::chrono::steady_clock::now();
                if (now - lastReport > std::chrono::milliseconds(250)) {
                    lastReport = now;
                    const std::uint64_t written = output.SamplesWritten();
                    m_progress((written > kPrimingSamples ? written - kPrimingSamples : 0) /
                               11025.0);
                }
            }
        }
        // The calls taken after the last block belong to the log as well; let
        // them all be taken before the stop, so the log does not depend on
        // how far the producers got.
        schedule.WaitForTurns();
        // The stop hands the queued blocks back, and the mixer mixes them (into
        // nothing): every call it may read is to be complete by then.
        for (int i = 0; i < dlg.m_nThreads; ++i) {
            const StationSlot& slot = dlg.m_slots[i];
            if (slot.nState.load(std::memory_order_acquire) == SLOT_READY)
                schedule.WaitForSamples(i, slot.nSampleCount.load(std::memory_order_relaxed));
        }
        schedule.Release();
        dlg.StopPileup();
        m_nLateBlocks = g_nLateBlocks;
        QCoreApplication::sendPostedEvents();
    }
    schedule.Release();
    dlg.WaitForProducers();
    QCoreApplication::sendPostedEvents();
    dlg.m_pSchedule = nullptr;
    dlg.m_pBandHook = nullptr;
    m_nSamplesWritten = output.SamplesWritten();
    if (m_pObserver) dlg.m_runWatch.RemoveObserver(m_pObserver);

    if (!ok) {
        error = output.Failed() ? output.ErrorText() : "the pileup could not start";
    } else if (!output.Commit()) {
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
