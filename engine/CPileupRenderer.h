// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Renders a real pileup (the same engine, producers and call folder as the
// window, without the window) into a WAVE file instead of the sound card. It
// sounds like a live run on an infinitely fast machine: its own loop mixes
// each block once every producer handed a slot back has taken its next call
// and every sample the block mixes is final, with no device and no window
// event per block. The
// producers take their calls, characters and clock runs in a fixed order, so
// the same settings and seed give the same file and log on any machine and
// under any load; their signal processing runs in parallel, and the clock
// waits only for the samples it mixes next. Needs no QApplication: the log is
// the engine's own.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class RunObserver;
class CBandHook;

#include "receiver/ReceiverSettings.h"

struct PileupRenderSettings {
    std::string callFolder;  // empty: the program's folder
    double seconds = 60.0;   // of mixed output after the priming silence
    int stations = 4;
    int ssb = 1, qsb = 1, drift = 1, noise = 0, loop = 1, log = 1;
    std::uint32_t seed = 1;
    std::string output;
    ReceiverSettings receiver;  // the operator's receiver after the mixer
};

class CPileupRenderer {
public:
    // Called now and then with the seconds rendered so far.
    std::function<void(double seconds)> m_progress;
    // Late blocks of the last render, as a live run counts them (the run's
    // Stop also says so on standard error when there are any).
    unsigned long m_nLateBlocks = 0;
    // Also told what the run plays, when set.
    RunObserver* m_pObserver = nullptr;
    // Band conditions for the run, when set.
    CBandHook* m_pBandHook = nullptr;
    // Whether the turns may be taken ahead of the mix (when nothing but the
    // stations and the noise is mixed); false takes each as the mix reaches
    // it, which gives the same bits, for comparisons.
    bool m_bTurnsAhead = true;
    // The output samples the last render wrote, the priming silence first.
    std::uint64_t m_nSamplesWritten = 0;

    // 1 on success, with the numbered log; 0 with the reason. Message boxes the
    // run shows go through the installed message box handler. The output file
    // is replaced only by a complete render.
    int Render(const PileupRenderSettings& settings, std::vector<std::string>& log,
               std::string& error);
};
