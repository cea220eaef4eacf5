// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An observer of what a pileup run plays, for features beside the dialog
// (a copy check, a review of the run). Every call comes on the dialog's
// thread; an observer may take its time there but must not start or stop a
// run from inside a call.

#include <cstdint>
#include <string>

#include "review/SoundRecord.h"

struct RunStartInfo {
    int nStations = 0;
    int bSsb = 0, bQsb = 0, bDrift = 0, bNoise = 0, bLoop = 0, bLog = 0;
    std::string strCallFolder;  // ending with its separator
    double dNoiseLevel = 0;
    int nDivisor = 1;  // what the mixer divides every slot's samples by
};

// One call a station took for the run. Numbers count from 1 in the order the
// producers took the calls, with or without the Log option, so with Log on
// they are the log's numbers. More of what a producer knows about the call
// can be added here (and to CRunWatch's hand-over record) without touching
// the observers that do not need it.
struct PlayedCall {
    int nNumber = 0;
    int nSlot = 0;
    std::string strName;  // as the log shows it: no extension, in capitals
    bool bBegun = false;
    // The output sample, counted from the first block the mixer filled in the
    // run, at which the call's first sample was mixed (set once begun).
    std::uint64_t nStartSample = 0;
    // What makes its sound, to hear it again (set once begun).
    SoundRecord sound;
};

class RunObserver {
public:
    virtual ~RunObserver() = default;
    virtual void OnRunStart(const RunStartInfo&) {}
    // The call was read and logged (or would have been, with Log off).
    virtual void OnCallLogged(const PlayedCall&) {}
    // Its first sample went into an output block.
    virtual void OnCallBegun(const PlayedCall&) {}
    // A noise burst's first sample went into an output block; its number is
    // 0 and its name "NOISE".
    virtual void OnBurstBegun(const PlayedCall&) {}
    // The samples of a mixed block, in order from the run's first block.
    virtual void OnBlockMixed(const std::int16_t*, int) {}
    virtual void OnRunStop() {}
};
