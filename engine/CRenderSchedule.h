// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The render's schedule: turns in the mixer's hand-back order, run on the
// clock's thread, and a clock that makes the samples it needs itself when the
// slot's producer has not got to them yet.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>

#include "engine/CProducerSchedule.h"
#include "engine/CProducerWork.h"
#include "engine/StationSlot.h"

class CRenderSchedule : public CProducerSchedule {
public:
    // Slots 0..producers-1 are owed their first turns, in that order.
    explicit CRenderSchedule(int producers);

    void HandedBack(int slot) override;
    void Serve(int slot, CProducerWork& work) override;
    void Ended(int slot) override;
    CCallReadAhead* ReadAhead() override { return m_pReadAhead; }
    // Set before the producers start.
    void SetReadAhead(CCallReadAhead* readAhead) { m_pReadAhead = readAhead; }
    // Lends the work without a thread of its own: the clock does all of it.
    void Lend(int slot, CProducerWork& work);

    // The clock's thread. Runs every turn owed so far, in order, waiting for
    // a producer that has not lent its work yet; returns at once after Release.
    void WaitForTurns();
    // Returns once the first samples (at most the call's length) of the
    // slot's call are final, making them if its producer is not there yet; at
    // once for an ended producer.
    void WaitForSamples(int slot, int samples);
    // The same without waiting: false while the slot's producer is making
    // them.
    bool TrySamples(int slot, int samples);
    // From here on nothing waits and no work is touched.
    void Release();

private:
    // Tells the slot's producer that its slot has a new call, or that it is
    // to stop.
    void Wake(int slot);
    // Stops the slot's producer: its samples count as final from here on, and
    // a clock waiting for them goes on.
    void StopSlot(int slot);
    // The clock's thread: one step of the call of a slot (other than
    // except) that its producer is not working on; false when there is none.
    bool HelpAnother(int except);

    CCallReadAhead* m_pReadAhead = nullptr;
    std::mutex m_mutex;
    std::condition_variable m_lent;  // a work was lent or a producer ended
    std::deque<int> m_turns;         // in the order they are owed
    // Written under m_mutex; read by the clock under the slot's work lock too.
    std::atomic<CProducerWork*> m_work[kSlotCount] = {};
    bool m_ended[kSlotCount] = {};
    bool m_bReleased = false;
    int m_nHelpNext = 0;  // the clock's

    // Held by whoever works on the slot's call.
    std::mutex m_workLock[kSlotCount];
    // How many samples of the slot's call are final (written under its work
    // lock); a very large number once its producer has ended or the schedule
    // is released.
    std::atomic<int> m_filled[kSlotCount] = {};
    std::atomic<bool> m_stop[kSlotCount] = {};
    // How far into the slot's call the clock has asked for samples.
    std::atomic<int> m_asked[kSlotCount] = {};
    // Raised while the clock waits for the slot's samples: only then does the
    // producer pay for a wake-up.
    std::atomic<bool> m_clockWaits[kSlotCount] = {};
    // Raised while the slot's producer is awake for its call.
    std::atomic<bool> m_serving[kSlotCount] = {};
    // Raised at each call published and at the stop; the producer waits on it.
    std::atomic<unsigned> m_news[kSlotCount] = {};
};
