#pragma once
// Tells a RunObserver what a run plays. Producers hand each call they take
// over through a fixed ring (no lock, no wait); the mixer notes the calls
// whose first sample it mixed; the dialog's thread delivers both after the
// block. A run is watched only when an observer was set at its start; an
// unwatched run costs the mixer one test per block and per call begun.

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

    // Dialog thread, before the run's producers start.
    void StartRun(const RunStartInfo& info);
    // Dialog thread: delivers what is left and tells the end; once per run.
    void StopRun();
    bool Watching() const { return m_bWatching.load(std::memory_order_relaxed); }

    // A producer, under the loader lock, for each call read, with the file
    // name as the call list gave it.
    void CallTaken(int slot, const char* fileName);

    // The mixer, only while Watching(): a slot's call had its first sample
    // mixed at this position of the block; then the block is done.
    void NoteBegun(int slot, int offset) {
        if (m_nBegun < kMaxBegun)
            m_begun[m_nBegun++] = {m_slotCall[slot].load(),
                                   m_nBlocks * kBlockSamples + static_cast<std::uint64_t>(offset)};
    }
    void EndBlock() { ++m_nBlocks; }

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
    struct Begun {
        int nNumber;
        std::uint64_t nSample;
    };

    PlayedCall* FindCall(int number);

    RunObserver* m_pObserver = nullptr;
    RunObserver* m_pRunObserver = nullptr;
    std::atomic<bool> m_bWatching{false};

    // Written by producers one at a time (the loader lock orders them).
    TakenCall m_ring[kRingSize] = {};
    std::atomic<unsigned> m_nWrite{0};
    std::atomic<unsigned> m_nRead{0};
    int m_nTaken = 0;
    std::atomic<int> m_slotCall[kSlotCount] = {};

    Begun m_begun[kMaxBegun] = {};
    int m_nBegun = 0;
    std::uint64_t m_nBlocks = 0;
    std::vector<PlayedCall> m_calls;
};
