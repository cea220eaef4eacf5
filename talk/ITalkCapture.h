// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The microphone as the talk key needs it: 16-bit mono samples at the
// device's rate (16 kHz asked for), pushed into a ring from the device's own
// thread, which never waits.

#include <string>

class CSampleRing;

class ITalkCapture {
public:
    virtual ~ITalkCapture() = default;
    // Starts capturing into ring. 1 on success; 0 with error saying why (no
    // microphone, the sound server refused).
    virtual int Start(CSampleRing& ring, std::string& error) = 0;
    // Stops; no sample is pushed once it returns.
    virtual void Stop() = 0;
    // The rate the device gives, once started.
    virtual int Rate() const = 0;
};
