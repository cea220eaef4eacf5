#pragma once
// An order imposed on what the producers share, for runs that must come out
// the same every time (the render tool). The live program has none: its
// producers take names, draws and clock runs as the threads happen to come,
// and publish a call once it is fully processed.
//
// With a schedule, a producer whose slot was handed back takes its turn in
// the order the mixer handed the slots back (ascending within a block). In its
// turn it takes its next call or burst, its character and its run of the
// shared clock, and publishes the slot with the call's length; then it passes
// the turn on and processes the call piece by piece, in parallel with the
// others, saying how far the samples are final. The clock plays a block only
// when every turn owed is done and every sample the block mixes is final.

class CProducerSchedule {
public:
    virtual ~CProducerSchedule() = default;
    // The mixer has handed the slot back; its producer is owed a turn.
    virtual void HandedBack(int slot) = 0;
    // Returns when the slot's turn has come.
    virtual void TakeTurn(int slot) = 0;
    // The slot's state for the next block is settled; the next in order may go.
    virtual void PassTurn(int slot) = 0;
    // The first samples of the slot's published call are final.
    virtual void Filled(int slot, int samples) = 0;
    // The slot's producer has ended; it takes no further turn.
    virtual void Ended(int slot) = 0;
};
