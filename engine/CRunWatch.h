// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Tells a RunObserver what a run plays. Producers hand each call they take
// over through a fixed ring (no lock, no wait); the mixer notes the calls
// whose first sample it mixed; the dialog's thread delivers both after the
// block. A run is watched only when an observer was set at its start; an
// unwatched run costs the mixer one test per block and per call begun.

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <vector>

#include "audio/WaveOutRing.h"
#include "engine/RunObserver.h"
#include "engine/StationSlot.h"

class CRunWatch {
public:
    // Dialog thread. Takes effect from the next run's start; null stops
    // delivering at once.
    void SetObserver(RunObserver* observer);
    RunObserver* Observer() const { return m_pObserver; }
    // Observers told as well as the one set above (the run's review), from
    // the next run's start; removal stops delivering at once.
    void AddObserver(RunObserver* observer);
    void RemoveObserver(RunObserver* observer);

    // Dialog thread, before the run's producers start.
    void StartRun(const RunStartInfo& info);
    // Dialog thread: delivers what is left and tells the end; once per run.
    void StopRun();
    bool Watching() const { return m_bWatching.load(std::memory_order_relaxed); }

    // A producer, under the loader lock, for each call read, with the file
    // name as the call list gave it.
    void CallTaken(int slot, const char* fileName);

    // What makes the sound a producer is about to publish in its slot, told
    // while the slot is empty (the mixer reads it once the slot is ready).
    struct Shape {
        int nSequence;  // sounds this producer made before, in this run
        int nSamples;
        int nClock;  // first value of the sound's clock run
        double dOffset, dDrift, dFadeDepth, dFadePhase, dFadeRate;
        std::uint64_t nContentHash;  // a call's samples as read
    };
    static constexpr int kMaxHops = 10000 / 25 + 1;
    // A station producer, for the call it last told taken.
    void CallShaped(int slot, const Shape& shape);
    // The noise producer, with the burst's tone frequencies.
    void BurstShaped(int slot, const Shape& shape, const int* hops, int hopCount);

    // The mixer, only while Watching(): a slot's call had its first sample
    // mixed at this position of the block; then the block is done.
    void NoteBegun(int slot, int offset) {
        if (m_nBegun < kMaxBegun) {
            Begun& b = m_begun[m_nBegun++];
            b.nNumber = m_slotCall[slot].load();
            b.nSlot = slot;
            b.nSample = m_nBlocks * kBlockSamples + static_cast<std::uint64_t>(offset);
            b.shape = m_shape[slot];
        }
    }
    // The block as mixed; kept for the observers until the next Flush.
    void EndBlock(const std::int16_t* samples) {
        if (m_nMixed + kBlockSamples <= kMixedSamples) {
            std::copy(samples, samples + kBlockSamples, m_mixed + m_nMixed);
            m_nMixed += kBlockSamples;
        }
        ++m_nBlocks;
    }

    // Dialog thread, after a block was mixed.
    void Flush();

    // Output samples the mixer filled in the current (or last) watched run.
    std::uint64_t SamplesMixed() const { return m_nBlocks * kBlockSamples; }

    // Every call taken in the current (or last) run, in number order.
    const std::vector<PlayedCall>& Calls() const { return m_calls; }

private:
    static constexpr int kRingSize = 256;
    static constexpr int kNameSize = 128;
    static constexpr int kMaxBegun = 4 * kSlotCount;

    // What a producer hands over for one call.
    struct TakenCall {
        int nNumber;
        int nSlot;
        char szName[kNameSize];
    };
    // A sound's shape as its producer told it.
    struct SlotShape {
        bool bValid;
        bool bNoise;
        Shape shape;
        int nHops;
        std::uint16_t hops[kMaxHops];
        char szFile[kNameSize];
    };
    struct Begun {
        int nNumber;
        int nSlot;
        std::uint64_t nSample;
        SlotShape shape;
    };
    static constexpr int kMaxObservers = 4;
    // Blocks mixed since the last Flush (one, as the mixer flushes each).
    static constexpr int kMixedSamples = 8 * kBlockSamples;

    template <typename F>
    void Tell(F&& f) {
        for (RunObserver* o : m_runObservers)
            if (o) f(o);
    }
    static SoundRecord RecordOf(int slot, const SlotShape& shape);

    PlayedCall* FindCall(int number);

    RunObserver* m_pObserver = nullptr;
    RunObserver* m_pRunObserver = nullptr;
    RunObserver* m_extra[kMaxObservers] = {};
    // The run's observers: the one set, then the others.
    RunObserver* m_runObservers[kMaxObservers + 1] = {};
    std::atomic<bool> m_bWatching{false};

    // Written by producers one at a time (the loader lock orders them).
    TakenCall m_ring[kRingSize] = {};
    std::atomic<unsigned> m_nWrite{0};
    std::atomic<unsigned> m_nRead{0};
    int m_nTaken = 0;
    std::atomic<int> m_slotCall[kSlotCount] = {};

    SlotShape m_shape[kSlotCount] = {};
    Begun m_begun[kMaxBegun] = {};
    std::int16_t m_mixed[kMixedSamples] = {};
    int m_nMixed = 0;
    int m_nBegun = 0;
    std::uint64_t m_nBlocks = 0;
    std::vector<PlayedCall> m_calls;
};
