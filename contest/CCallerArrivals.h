// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Who tunes in to call the operator: from the call folder, or on the air
// from the world (new callers over time, now and then one that was here
// before); each with its character, strength and serial drawn once, and
// drawn afresh on each visit how it behaves.

#include <cstdint>
#include <string>
#include <vector>

#include "air/CAir.h"
#include "contest/CCallerTransmitter.h"
#include "contest/CContestRandom.h"
#include "contest/CContestSpeech.h"
#include "contest/CWorldCallers.h"
#include "contest/ContestSettings.h"
#include "contest/ContestStation.h"
#include "contest/SessionRules.h"

class CCallerArrivals {
public:
    CCallerArrivals(const ContestSettings& settings, const CSessionRules& rules,
                    CContestRandom& callers, CContestSpeech& speech,
                    std::vector<ContestStation>& stations, CAir& air,
                    CCallerTransmitter& transmitter, double frequencyHz);

    // The world's stations, once the session has them; none: the folder's.
    void SetWorld(CWorldCallers* world) { m_pWorld = world; }
    // The world's stations behave as on the air: they arrive over time,
    // stand by, call over a TU's end, react afresh each time.
    bool OnTheAir() const { return m_pWorld != nullptr; }

    // One more caller tunes in now: the station, ready to call; null for
    // none.
    ContestStation* JoinOne(std::int64_t now);
    // When the next one tunes in, from now on; -1 before the first CQ.
    std::int64_t Next() const { return m_nNext; }
    void DrawNext(std::int64_t now);
    // Nobody more tunes in until the next CQ heard.
    void Pause() { m_nNext = -1; }

private:
    // s joins the callers.
    ContestStation* Arrive(ContestStation& s, std::int64_t now);
    bool Prepare(ContestStation& s);
    int SerialNow(const ContestStation& s, std::int64_t now) const;
    // The report s gives this visit: "59", but for a few LIDs.
    std::string ReportOf(const ContestStation& s) const;
    int Id(const ContestStation& s) const { return static_cast<int>(&s - m_stations.data()); }

    const ContestSettings& m_settings;
    const CSessionRules& m_rules;
    CContestRandom& m_callers;
    CContestSpeech& m_speech;
    std::vector<ContestStation>& m_stations;
    CAir& m_air;
    CCallerTransmitter& m_transmitter;
    double m_dFrequencyHz;
    CWorldCallers* m_pWorld = nullptr;
    std::int64_t m_nNext = -1;
};
