// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Plays samples through the program's playback (a "waveaudio" device of its
// own, like the recorder's), not the pileup's output ring. One sound at a
// time: a new one, or Stop, ends the one playing.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Mci.h"

class CReviewPlayer {
public:
    CReviewPlayer() = default;
    ~CReviewPlayer();
    CReviewPlayer(const CReviewPlayer&) = delete;
    CReviewPlayer& operator=(const CReviewPlayer&) = delete;

    // 1 once playing; 0 with the reason (the device's own words).
    int Play(const std::vector<std::int16_t>& samples, std::string& error);
    void Stop();
    bool Open() const { return m_nDevice != 0; }

private:
    MCIDEVICEID m_nDevice = 0;
};
