// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A producer's part of a render, lent to its schedule: the turns, which take
// what the producers share (the next call or burst, its draws, its run of the
// shared clock) and publish the slot, and the processing of the published
// call, which may be cut anywhere. Whoever calls it holds the schedule's lock
// of the slot, so one thread at a time works on it.
//
// A planned render splits the turn in two: PlanTurn takes and draws in the
// turns' order, on the planner's thread, while the producer may still be
// processing its previous call (so it touches nothing the processing uses);
// BeginPlanned begins the call so planned once that previous call is whole.

#include <cstdint>

struct CallPlan;

class CProducerWork {
public:
    virtual ~CProducerWork() = default;
    // Takes the next call and publishes the slot with its length; false when
    // the producer has nothing more to play.
    virtual bool TakeTurn() = 0;
    // The published call's length, and how much of it is final.
    virtual int Count() const = 0;
    virtual int Done() const = 0;
    // Where the next piece processed for the producer itself should end.
    virtual int NextPieceEnd() const = 0;
    // Processes the call up to end (at most its length); once it is whole,
    // leaves the producer ready for its next turn.
    virtual void ProcessTo(int end) = 0;

    // The turn's taking and draws into plan; false when the producer has
    // nothing more to play.
    virtual bool PlanTurn(CallPlan& plan) = 0;
    // Begins the planned call into out, as TakeTurn would have.
    virtual void BeginPlanned(const CallPlan& plan, std::int16_t* out) = 0;
};
