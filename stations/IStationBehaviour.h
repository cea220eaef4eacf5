// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a kind of station does on the air (callers of a pileup; a station
// running on its own frequency), told of the operator's messages and of its
// stations' transmissions; its own timers are sample events.

#include "sim/ISampleEvents.h"
#include "stations/HeardMessage.h"

class IStationBehaviour : public ISampleEvents {
public:
    // The operator begins a message (message.on is true).
    virtual void Begins(const HeardMessage& message) = 0;
    // His message has ended, or was stopped short.
    virtual void Ended(const HeardMessage& message) = 0;
    // A transmission of the station with this transmitter has ended.
    virtual void TransmissionEnded(int id) = 0;
    // The session ends now.
    virtual void SessionEnds() = 0;
};
