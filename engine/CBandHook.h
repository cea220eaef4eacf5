// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Band conditions beside the pileup (static, a station nearby, flutter,
// unequal strengths), for the tools and modes that want them: the station
// producers run each call through a station's stages, and the mixer adds
// the band's own sounds to each block. Without a hook nothing changes.

#include <cstdint>
#include <memory>

// One station producer's stages, applied in place to each call after the
// station's own signal path.
class CStationBand {
public:
    virtual ~CStationBand() = default;
    // A new call of count samples, in the producer's turn: its draws are
    // taken here, so they come in the turns' order.
    virtual void BeginCall(std::int16_t* samples, int count) = 0;
    // How far past a sample the call must be processed before that sample
    // can be made final.
    virtual int Lookahead() const = 0;
    // Makes the call's samples up to end final; those before
    // min(end + Lookahead(), count) have been through the signal path.
    virtual void ProcessTo(int end) = 0;
    virtual int Done() const = 0;
};

class CBandHook {
public:
    virtual ~CBandHook() = default;
    // A run starts, before its producers: the number of callers and what
    // the mixer divides each slot by.
    virtual void RunStarted(int stations, int divisor) = 0;
    // A station producer's stages, on its own thread as it starts; none
    // (null) when no condition acts on the calls.
    virtual std::unique_ptr<CStationBand> StationBand(int slot) = 0;
    // Adds the band's own sounds to a block just mixed.
    virtual void AddToBlock(std::int16_t* block, int n) = 0;
};
