// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The callers of a session whose stations are the world's: drawn from the
// contest stations ahead of need, their calls asked of the speech at once,
// those with a call file in the folder heard from it; and when the next one
// tunes in.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "contest/CContestRandom.h"
#include "contest/CContestSpeech.h"
#include "contest/CStationWorld.h"
#include "contest/ContestSettings.h"
#include "contest/ContestStation.h"

class CWorldCallers {
public:
    CWorldCallers(const ContestSettings& settings, CContestSpeech& speech);

    // Reads the world's files; false with why set.
    bool Load(std::string& why);
    // Only stations mayCall admits call (those the contest lets work the
    // operator); before Adopt.
    void Admit(std::function<bool(const StationRecord&)> mayCall) {
        m_mayCall = std::move(mayCall);
    }
    // A call that never calls (the station nearby's own).
    void Exclude(const std::string& call) { m_known.insert(call); }
    // The folder's stations become the voices of their calls (folder is left
    // empty), and the first stations are drawn; false with error set when
    // the world gives none. The speech must have started.
    bool Adopt(std::vector<ContestStation>& folder, std::string& error);
    // The next station new to the band; false when the world has none left.
    bool TakeNext(ContestStation& station);

    // Samples to the next caller's arrival, activity 1 to 9: about 1.2 a
    // minute at 1, 4.4 at 5, 8.8 at 9, at random times.
    static std::int64_t ArrivalGap(int activity, CContestRandom& random);

private:
    // One more station drawn, its speech asked for.
    void DrawUpcoming();

    const ContestSettings& m_settings;
    CContestSpeech& m_speech;
    CStationWorld m_world;
    CContestRandom m_random;
    std::deque<ContestStation> m_upcoming;
    std::map<std::string, ContestStation> m_recorded;
    std::function<bool(const StationRecord&)> m_mayCall;
    std::set<std::string> m_known;  // drawn already, or excluded
};
