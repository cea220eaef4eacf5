// voxhive-render: a real pileup through the same dialog, engine, producers and
// call folder as the window, written to a WAVE file instead of the sound card.
// It sounds like a live run on an infinitely fast machine: the next block is
// played only when the mixer has requeued every earlier one and every producer
// has its call ready or has ended.

#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <atomic>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <vector>

#include "RenderOptions.h"
#include "audio/WaveOutRing.h"
#include "platform/CFileWaveOut.h"
#include "platform/MessageBox.h"
#include "ui/CTrainerDlg.h"

namespace {

constexpr int kPrimingSamples = kWaveBlockCount * kBlockSamples;

int Fail(const std::string& message) {
    std::fprintf(stderr, "voxhive-render: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    RenderOptions options;
    const std::string usageError = ParseRenderOptions(args, options);
    if (options.help) {
        std::fputs(kRenderUsage, stdout);
        return 0;
    }
    if (!usageError.empty()) {
        std::fprintf(stderr, "voxhive-render: %s\nTry 'voxhive-render --help'.\n", usageError.c_str());
        return 2;
    }
    if (!options.callFolder.empty()) {
        std::error_code ec;
        if (!std::filesystem::is_directory(options.callFolder, ec)) {
            return Fail("no such folder: " + options.callFolder);
        }
        if (options.callFolder.size() > 250) return Fail("the folder's path is too long: " + options.callFolder);
    }

    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SetMessageBoxHandler(&PrintMessageBox);

    CFileWaveOut output(options.output);
    output.SetLimit(static_cast<std::uint64_t>(kPrimingSamples + options.seconds * 11025 + 0.5));

    CTrainerDlg dlg;
    g_pMainDlg = &dlg;
    dlg.m_seedOverride = options.seed ? *options.seed : static_cast<std::uint32_t>(std::time(nullptr));
    dlg.m_callFolderOverride = options.callFolder;
    dlg.Create();

    dlg.m_nStations = options.stations;
    dlg.m_bSsb = options.ssb;
    dlg.m_bQsb = options.qsb;
    dlg.m_bDrift = options.drift;
    dlg.m_bNoise = options.noise;
    dlg.m_bLoop = options.loop;
    dlg.m_bLog = options.log;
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
    if (!dlg.m_bStreaming) {
        dlg.WaitForProducers();
        return Fail("the pileup could not start");
    }
    for (int i = 0; i < dlg.m_nThreads; ++i) {
        runSlots.push_back(&dlg.m_slots[i]);
        threads.push_back(dlg.m_threads[i]);
    }
    armed.store(true, std::memory_order_release);

    const bool terminal = isatty(STDERR_FILENO);
    const std::uint64_t total = static_cast<std::uint64_t>(kPrimingSamples + options.seconds * 11025 + 0.5);
    QElapsedTimer progress;
    progress.start();
    while (output.SamplesWritten() < total && !output.Failed()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (terminal && progress.elapsed() > 250) {
            progress.restart();
            std::fprintf(stderr, "\rrendered %.1f s of %.1f s", (output.SamplesWritten() - std::min<std::uint64_t>(output.SamplesWritten(), kPrimingSamples)) / 11025.0, options.seconds);
        }
    }
    if (terminal) std::fprintf(stderr, "\r%40s\r", "");
    armed.store(false);
    dlg.StopPileup();
    QCoreApplication::sendPostedEvents();
    dlg.WaitForProducers();
    QCoreApplication::sendPostedEvents();
    if (output.Failed()) return Fail(output.ErrorText());

    for (int i = 0; i < dlg.m_comboLog.GetCount(); ++i) std::printf("%s\n", dlg.m_comboLog.GetLBText(i).c_str());
    dlg.OnCancel();
    return 0;
}
