// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A main dialog created offscreen, with its buffers, for engine tests: boxes are
// recorded, posted messages are delivered by Pump().

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>

#include "dsp/Random.h"
#include "platform/MessageBox.h"
#include "ui/CTrainerDlg.h"

inline void PumpEvents() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// Pumps events until done() holds or the time runs out; returns done().
inline bool PumpUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    // A ticking timer wakes the wait, so the loop sleeps between events.
    QTimer tick;
    tick.start(2);
    while (!done()) {
        if (timer.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents();
    }
    return true;
}

// Sets the window's options as if ticked, once the producers of a stopped run
// (which may still read them) are gone.
inline void SetPileupOptions(CTrainerDlg& dlg, int stations, int ssb, int qsb, int drift, int noise,
                             int loop, int log) {
    dlg.WaitForProducers();
    dlg.m_nStations = stations;
    dlg.m_bSsb = ssb;
    dlg.m_bQsb = qsb;
    dlg.m_bDrift = drift;
    dlg.m_bNoise = noise;
    dlg.m_bLoop = loop;
    dlg.m_bLog = log;
    dlg.UpdateData(FALSE);
}

// The seed whose first draw makes RandomInRange(lo, hi) give value.
inline std::uint32_t SeedForFirstDraw(int value, int lo, int hi) {
    for (std::uint32_t seed = 1;; ++seed) {
        SeedRandom(seed);
        if (RandomInRange(lo, hi) == value) {
            return seed;
        }
    }
}

// A steady 1000 Hz tone of n samples ready in slot 0, the only station, mixed
// undivided: what the sound tests listen for.
inline void PutSteadyToneAlone(CTrainerDlg& dlg, int n) {
    for (int i = 0; i < n; ++i) {
        dlg.m_slots[0].pSamples[i] =
            static_cast<std::int16_t>(12000 * std::sin(2 * M_PI * 1000.0 * i / 11025));
    }
    dlg.m_slots[0].nSampleCount = n;
    dlg.m_slots[0].nState = SLOT_READY;
    dlg.m_nThreads = 1;
    dlg.m_nMixDivisor = 1;
}

class CEngineFixture {
public:
    CEngineFixture() : dlg(std::make_unique<CTrainerDlg>()) {
        g_pMainDlg = dlg.get();
        dlg->Create();
    }
    ~CEngineFixture() {
        dlg.reset();
        g_pMainDlg = nullptr;
    }

    CMessageBoxRecorder boxes;
    std::unique_ptr<CTrainerDlg> dlg;
};
