// SPDX-License-Identifier: GPL-3.0-or-later
// Ten stations with Noise through the live output (SDL audio into the
// private PulseAudio server) on a two-core machine that something else keeps
// busy: the process and the sound server are pinned to two cores, and two
// spinning threads compete on them. Reports the late blocks the program
// counted, the dropouts heard on the null sink's monitor (runs of silence
// beyond those the program sent), and the block rate
// against 11025 / 64 per second. Runs for VOXHIVE_LIVE_SECONDS (default 60);
// VOXHIVE_DEVICE_SAMPLES measures another device buffer than the live one.

#include <benchmark/benchmark.h>
#include <sched.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "audio/WaveOutRing.h"
#include "support/BusyLoad.h"
#include "support/EngineFixture.h"
#include "support/SoundCheck.h"
#include "support/WaveFiles.h"

namespace {

// Keeps a copy of what the device was given while it played, beside passing
// everything on: silence the program itself sent is no dropout.
class CTeeStream : public CWaveOutStream {
public:
    explicit CTeeStream(size_t capacity) : m_sent(capacity) {}
    void Render(std::int16_t* out, size_t samples) override {
        m_pInner->Render(out, samples);
        if (m_pInner->IsPaused() || m_nUsed + samples > m_sent.size()) return;
        std::memcpy(m_sent.data() + m_nUsed, out, samples * sizeof(std::int16_t));
        m_nUsed += samples;
    }
    int QueuedBlocks() const override { return m_pInner->QueuedBlocks(); }
    bool IsPaused() const override { return m_pInner->IsPaused(); }
    void AddLateBlocks(int blocks) override { m_pInner->AddLateBlocks(blocks); }
    void DeviceLost(const std::string& text) override { m_pInner->DeviceLost(text); }

    CWaveOutStream* m_pInner = nullptr;
    std::vector<std::int16_t> m_sent;
    size_t m_nUsed = 0;  // written on the audio thread, read after the close
};

class CTeeBackend : public CWaveOutBackend {
public:
    CTeeBackend(std::unique_ptr<CWaveOutBackend> inner, CTeeStream& tee)
        : m_inner(std::move(inner)), m_tee(tee) {}
    MMRESULT Open(const WAVEFORMATEX& format, CWaveOutStream* stream,
                  std::string& errorText) override {
        m_tee.m_pInner = stream;
        return m_inner->Open(format, &m_tee, errorText);
    }
    void Close() override { m_inner->Close(); }
    void Lock() override { m_inner->Lock(); }
    void Unlock() override { m_inner->Unlock(); }
    bool ClockHasItsOwnThread() const override { return m_inner->ClockHasItsOwnThread(); }

private:
    std::unique_ptr<CWaveOutBackend> m_inner;
    CTeeStream& m_tee;
};

// Counts the finished blocks the dialog is told of.
class CBlockCounter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == CWnd::MessageEventType() &&
            static_cast<CPostedMessageEvent*>(e)->m_message == WM_BLOCKDONE)
            ++blocks;
        return false;
    }
    long blocks = 0;
};

// Pins this thread (and every thread it starts from now on) and each thread
// of the sound server to the first two cores this process may use; restores
// the old masks when it ends.
class CTwoCores {
public:
    CTwoCores() {
        cpu_set_t allowed;
        CPU_ZERO(&allowed);
        sched_getaffinity(0, sizeof allowed, &allowed);
        m_old = allowed;
        CPU_ZERO(&m_two);
        for (int cpu = 0, n = 0; cpu < CPU_SETSIZE && n < 2; ++cpu) {
            if (CPU_ISSET(cpu, &allowed)) {
                CPU_SET(cpu, &m_two);
                ++n;
            }
        }
        sched_setaffinity(0, sizeof m_two, &m_two);
        if (const char* dir = std::getenv("VOXHIVE_PULSE_DIR")) {
            QFile pidFile(QString(dir) + "/pid");
            if (pidFile.open(QIODevice::ReadOnly)) m_serverPid = pidFile.readAll().trimmed();
        }
        ForServer(m_two);
    }
    ~CTwoCores() {
        ForServer(m_old);
        sched_setaffinity(0, sizeof m_old, &m_old);
    }
    bool ServerPinned() const { return !m_serverPid.isEmpty(); }

private:
    void ForServer(const cpu_set_t& set) {
        if (m_serverPid.isEmpty()) return;
        QDir tasks("/proc/" + m_serverPid + "/task");
        for (const QString& tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            sched_setaffinity(tid.toInt(), sizeof set, &set);
    }
    cpu_set_t m_old;
    cpu_set_t m_two;
    QString m_serverPid;
};

void BM_LivePileupTenStationsWithNoiseOnTwoBusyCores(benchmark::State& state) {
    if (!HavePrivatePulseServer()) {
        state.SkipWithError("no PulseAudio server (PULSE_SERVER unset)");
        return;
    }
    const char* env = std::getenv("VOXHIVE_LIVE_SECONDS");
    const double seconds = env ? std::atof(env) : 60.0;
    CTempFolder calls;
    WriteVoiceLikeCalls(calls, "C");
    CMessageBoxRecorder boxes;
    const char* samples = std::getenv("VOXHIVE_DEVICE_SAMPLES");
    const int deviceSamples = samples ? std::atoi(samples) : 0;
    CTeeStream tee(static_cast<size_t>((seconds + 10) * 11025));
    WaveOutBackendFactory previous = SetWaveOutBackendFactory([&](UINT) {
        return std::make_unique<CTeeBackend>(MakeSdlWaveOutBackend("", deviceSamples), tee);
    });
    for (auto _ : state) {
        CTwoCores pinned;
        CBusyLoad load(2);
        CTrainerDlg dlg;
        g_pMainDlg = &dlg;
        dlg.m_callFolderOverride = calls.Path();
        dlg.Create();
        dlg.m_nStations = 10;
        dlg.m_bNoise = 1;
        dlg.UpdateData(FALSE);
        CBlockCounter counter;
        dlg.installEventFilter(&counter);

        CMonitorRecording recording;
        if (!recording.Start()) {
            state.SkipWithError("the monitor could not be recorded");
            break;
        }
        dlg.StartPileup();
        if (!dlg.m_bStreaming) {
            state.SkipWithError(boxes.Texts().empty() ? "no start" : boxes.Texts()[0].c_str());
            break;
        }
        const double startedAt = recording.LeadSeconds() + recording.Elapsed();
        // The rate is taken after the first second, when the server's start is over.
        PumpUntil([&] { return recording.Elapsed() > startedAt + 1.0; }, 5000);
        const long blocksAtOne = counter.blocks;
        QElapsedTimer clock;
        clock.start();
        PumpUntil([&] { return recording.Elapsed() > startedAt + 1.0 + seconds; },
                  int(seconds * 1000) + 10000);
        const double rate = (counter.blocks - blocksAtOne) / (clock.nsecsElapsed() / 1e9);
        dlg.StopPileup();
        PumpEvents();
        dlg.WaitForProducers();
        const std::vector<std::int16_t> heard = recording.Stop();
        g_pMainDlg = nullptr;

        // The noise begins after the primed silence and goes on to the Stop.
        const size_t from = static_cast<size_t>((startedAt + 1.0) * 11025);
        const size_t to = static_cast<size_t>((startedAt + 1.0 + seconds) * 11025);
        // What was sent, from the same point after the primed silence.
        const size_t sentFrom = static_cast<size_t>(kWaveBlockCount * kBlockSamples + 11025 * 0.2);
        const size_t sentTo = sentFrom + (to - from);
        const int sentSilences = CountDropouts(tee.m_sent, sentFrom, std::min(sentTo, tee.m_nUsed));
        const int heardSilences = CountDropouts(heard, from, to);
        state.counters["late_blocks"] = g_nLateBlocks;
        state.counters["silences_sent"] = sentSilences;
        state.counters["silences_heard"] = heardSilences;
        state.counters["dropouts"] = std::max(0, heardSilences - sentSilences);
        state.counters["seconds_heard"] = heard.size() > from ? (heard.size() - from) / 11025.0 : 0;
        state.counters["blocks_per_s"] = rate;
        state.counters["ratio_to_nominal"] = rate / (11025.0 / 64.0);
        state.counters["server_pinned"] = pinned.ServerPinned() ? 1 : 0;
    }
    SetWaveOutBackendFactory(std::move(previous));
}

}  // namespace

BENCHMARK(BM_LivePileupTenStationsWithNoiseOnTwoBusyCores)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
