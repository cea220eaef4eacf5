#pragma once
// A main dialog created offscreen, with its buffers, for engine tests: boxes are
// recorded, posted messages are delivered by Pump().

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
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

// The seed whose first draw makes RandomInRange(lo, hi) give value.
inline std::uint32_t SeedForFirstDraw(int value, int lo, int hi) {
    for (std::uint32_t seed = 1;; ++seed) {
        SeedRandom(seed);
        if (RandomInRange(lo, hi) == value) {
            return seed;
        }
    }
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
