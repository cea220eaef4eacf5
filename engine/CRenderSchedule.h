#pragma once
// The render's schedule: turns in the mixer's hand-back order, and waits for
// the clock until the turns owed are done and the samples it needs are final.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>

#include "engine/CProducerSchedule.h"
#include "engine/StationSlot.h"

class CRenderSchedule : public CProducerSchedule {
public:
    // Slots 0..producers-1 are owed their first turns, in that order.
    explicit CRenderSchedule(int producers);

    void HandedBack(int slot) override;
    void TakeTurn(int slot) override;
    void PassTurn(int slot) override;
    void Filled(int slot, int samples) override;
    void Ended(int slot) override;

    // Blocks until every turn owed so far is done, or Release was called.
    void WaitForTurns();
    // Blocks until the first samples of the slot's call are final, its
    // producer has ended, or Release was called.
    void WaitForSamples(int slot, int samples);
    // From here on nothing waits.
    void Release();

private:
    void Settle(int slot);

    std::mutex m_mutex;
    std::condition_variable m_turnChanged;
    std::condition_variable m_turnsDone;
    std::deque<int> m_turns;       // the front holds the turn
    bool m_owed[kSlotCount] = {};  // handed back and its turn not yet done
    bool m_ended[kSlotCount] = {};
    int m_nOwed = 0;
    bool m_bReleased = false;
    // How many samples of each slot's call are final; a very large number once
    // its producer has ended or the schedule is released.
    std::atomic<int> m_filled[kSlotCount] = {};
};
