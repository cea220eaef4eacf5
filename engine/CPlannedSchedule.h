// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The render's schedule when nothing but the stations and the noise is mixed:
// the turns are taken ahead of the mix. A planner on the clock's thread runs
// the mixer's bookkeeping (which slot plays how much of its call in each
// block, and when it hands it back) ahead of the real mix: that needs only
// the calls' lengths, and it makes every draw of the run in the same order as
// a mix taking the turns block by block. So each producer can process its
// next calls while the mixer still plays the one before, into buffers of
// their own, and the clock does not wait at every call's start for the
// samples of a call just taken. The same files, draws, clock runs and log as
// CRenderSchedule, and the same output bits.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>

#include "engine/CProducerSchedule.h"
#include "engine/CProducerWork.h"
#include "engine/CallPlan.h"
#include "engine/StationSlot.h"

class CPileupEngine;

class CPlannedSchedule : public CProducerSchedule {
public:
    // blocks: how many blocks the run mixes; the turns owed after the last
    // are taken too, as a settled run takes them.
    CPlannedSchedule(CPileupEngine& engine, int producers, std::uint64_t blocks);
    ~CPlannedSchedule() override;
    CPlannedSchedule(const CPlannedSchedule&) = delete;
    CPlannedSchedule& operator=(const CPlannedSchedule&) = delete;

    // False when the buffers could not be had.
    bool IsReady() const { return m_bReady; }
    void SetReadAhead(CCallReadAhead* readAhead) { m_pReadAhead = readAhead; }

    void HandedBack(int) override {}
    void Serve(int slot, CProducerWork& work) override;
    void Ended(int slot) override;
    CCallReadAhead* ReadAhead() override { return m_pReadAhead; }

    // The clock's thread: mixes the run's next block.
    void MixNext(std::int16_t* block);
    // Takes the turns owed after the last block.
    void Settle();
    // Stops the producers; from here on nothing waits.
    void Release();

private:
    // Plans a slot may hold: the one mixed and those after it. A producer
    // that runs far ahead keeps working through a time slice on a busy
    // machine rather than waiting to be woken for each call: under a load on
    // every core, 2 made a render 6.4 times slower than on a quiet machine,
    // 6 made it 4.1 times, 12 2.4 times, 24 2.2 times (for 9 MB more than 2
    // at 12, most of it never touched).
    static constexpr int kRing = 12;

    struct Entry {
        CallPlan plan;
        std::atomic<int> filled{0};  // samples of it final
    };
    struct Lane {
        std::atomic<CProducerWork*> work{nullptr};
        bool ended = false;  // under m_mutex: no more plans come
        Entry ring[kRing];
        std::int16_t* buffers[kRing] = {};
        std::atomic<unsigned> planned{0};   // plans made
        std::atomic<unsigned> released{0};  // plans mixed out
        // Plans the producer has made whole: a plan that plays nothing is
        // mixed out before its producer may have begun it.
        std::atomic<unsigned> processed{0};
        std::atomic<bool> stop{false};
        // Raised at each plan made and at the stop; the producer waits on it.
        std::atomic<unsigned> news{0};
        std::atomic<bool> clockWaits{false};
        // The planner's bookkeeping of the mix.
        bool planReady = false;
        int planPlayed = 0;
        // The mix's own.
        bool ready = false;
        int played = 0;
        unsigned current = 0;  // the plan mixed
        unsigned next = 0;     // the plan mixed after it
    };

    // Runs the planner until the turns before block `until` are taken, or it
    // must wait for a slot to make room.
    void Plan(std::uint64_t until);
    // The turn of a slot; false when it has no room for a plan yet.
    bool PlanTurn(int slot);
    // Returns once the slot's producer has made room for a plan (true, also
    // when it has ended); false when only the mix can make it, or the
    // schedule is released.
    bool WaitForRoom(int slot);
    void WaitForFilled(Lane& lane, Entry& entry, int samples);
    void Wake(Lane& lane);

    CPileupEngine& m_engine;
    int m_nProducers;
    std::uint64_t m_nBlocks;
    bool m_bReady = true;
    CCallReadAhead* m_pReadAhead = nullptr;
    Lane m_lanes[kSlotCount];
    std::unique_ptr<std::int16_t[]> m_buffers;

    std::mutex m_mutex;
    std::condition_variable m_lent;  // a work was lent or a producer ended
    bool m_bReleased = false;

    // The planner's: the turns owed, the next block it keeps the books of,
    // and whether the turns before it are taken.
    std::deque<int> m_owed;
    std::uint64_t m_nPlanBlock = 0;
    bool m_bTurnsTaken = false;
    std::uint64_t m_nBlock = 0;  // the next block mixed
};
