// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An order imposed on what the producers share, for runs that must come out
// the same every time (the render tool). The live program has none: its
// producers take names, draws and clock runs as the threads happen to come,
// and publish a call once it is fully processed.
//
// With a schedule, each producer lends its work to it for the run. The turns
// of the slots the mixer handed back run on the clock's thread, in hand-back
// order (ascending within a block), before the next block; the processing of
// each published call runs on the producer's own thread, in parallel with the
// others, and on the clock's when it needs samples the producer has not made
// yet, so the clock never waits for a producer to wake up.

class CCallReadAhead;
class CProducerWork;

class CProducerSchedule {
public:
    virtual ~CProducerSchedule() = default;
    // The mixer has handed the slot back; its producer is owed a turn.
    virtual void HandedBack(int slot) = 0;
    // The producer's thread: lends the work and processes the slot's calls as
    // they are published, until the producer has nothing more to play or the
    // run ends. The work must live until the producer says it has ended.
    virtual void Serve(int slot, CProducerWork& work) = 0;
    // The slot's producer has ended; it takes no further turn.
    virtual void Ended(int slot) = 0;
    // Where the producers' turns take their call files from, when they are
    // read ahead; null: each turn reads its file.
    virtual CCallReadAhead* ReadAhead() { return nullptr; }
};

// Tells the schedule, if any, that a producer takes no further turn, however
// its thread ends. Declared after the producer's work, which the schedule may
// use until told.
struct ProducerEndedNotice {
    CProducerSchedule* schedule;
    int slot;
    ~ProducerEndedNotice() {
        if (schedule) schedule->Ended(slot);
    }
};
