// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Plays samples through the program's playback (a "waveaudio" device of its
// own, like the recorder's), not the pileup's output ring. One sound at a
// time: a new one, or Stop, ends the one playing. The device is closed as
// soon as its sound has ended, so the next Play does not wait for a close.

#include <cstdint>
#include <string>
#include <vector>

#include <QTimer>

#include "platform/Mci.h"

class CReviewPlayer {
public:
    CReviewPlayer();
    ~CReviewPlayer();
    CReviewPlayer(const CReviewPlayer&) = delete;
    CReviewPlayer& operator=(const CReviewPlayer&) = delete;

    // 1 once playing; 0 with the reason (the device's own words).
    int Play(const std::vector<std::int16_t>& samples, std::string& error);
    void Stop();
    bool Open() const { return m_nDevice != 0; }

private:
    // Closes the device once its sound has ended.
    void CloseWhenEnded();

    MCIDEVICEID m_nDevice = 0;
    QTimer m_endWatch;
};
