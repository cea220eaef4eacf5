// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The operator's run frequency, where his pileup calls him. In both he may
// tune away from it: then his callers no longer hear him, no new ones tune
// in, and each of those there gives up once his patience is out, so that a
// pileup is gone in half a minute. His next CQ there brings them again.

#include <cstdint>
#include <string>
#include <vector>

#include "band/CRunnerField.h"
#include "contest/CCallerArrivals.h"
#include "contest/CCallerBehaviour.h"
#include "contest/CContestRandom.h"
#include "contest/ContestSettings.h"
#include "contest/ContestStation.h"
#include "sim/ISampleEvents.h"

class CRunFrequency : public ISampleEvents {
public:
    // Where the run mode's pileup is.
    static constexpr double kRunHz = 14250000;
    // A caller waits this long at least, and at most, once he is away.
    static constexpr double kLeastPatienceSeconds = 3;
    static constexpr double kMostPatienceSeconds = 30;

    // The run frequency: kRunHz, or in both the middle of a segment without it.
    static double For(const ContestSettings& settings);

    CRunFrequency(const ContestSettings& settings, std::vector<ContestStation>& stations,
                  CCallerBehaviour& behaviour, CCallerArrivals& arrivals);

    double Hz() const { return m_dHz; }
    // Whether his callers hear what he sends on vfoHz: in both only in
    // earshot of the run frequency, elsewhere always.
    bool Hears(double vfoHz) const;
    bool Away() const { return m_bAway; }
    // Where a tune action's text takes the VFO from vfoHz: a frequency, a
    // step ("+500", "-500") or back to the run frequency ("run"); false for
    // none.
    bool Target(const std::string& text, double vfoHz, std::int64_t& hz) const;
    // The runners' field: kept clear of the run frequency while he is on it.
    void Keep(CRunnerField& field);
    // The operator's VFO went to vfoHz at now.
    void Tuned(double vfoHz, std::int64_t now);

    bool RunDue(std::int64_t now) override;
    std::int64_t NextAfter(std::int64_t now) const override;

private:
    const ContestSettings& m_settings;
    std::vector<ContestStation>& m_stations;
    CCallerBehaviour& m_behaviour;
    CCallerArrivals& m_arrivals;
    CContestRandom m_random;
    double m_dHz;
    bool m_bAway = false;
    CRunnerField* m_pField = nullptr;
    // By station: when he gives up (-1: he stays).
    std::vector<std::int64_t> m_giveUpAt;
};
