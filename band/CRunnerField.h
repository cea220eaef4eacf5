// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the running stations sit on the band and for how long. Spacings are
// uneven as on a busy band: most runners settle 3 to 5 kHz from a neighbour,
// some 1.5 to 2.5 kHz, and now and then one sits close enough (0.7 to 1.2
// kHz) to splatter into it. Each runner stays a while, then moves to another
// frequency or leaves; new ones come to keep the count. Everything follows
// from the seed: the same seed and the same calls to Advance give the same
// field.

#include <cstdint>
#include <vector>

#include "band/BandSegment.h"

struct SRunnerSpot {
    int id = 0;               // stays with the runner when he moves
    std::int64_t hz = 0;      // his dial frequency
    double sinceSeconds = 0;  // on this frequency since
    double untilSeconds = 0;  // moves or leaves then
};

enum class ERunnerChange { Arrived, Moved, Left };

struct SRunnerEvent {
    double atSeconds = 0;
    ERunnerChange change = ERunnerChange::Arrived;
    int id = 0;
    std::int64_t fromHz = 0;  // Moved and Left
    std::int64_t toHz = 0;    // Arrived and Moved
};

class CRunnerField {
public:
    // Mean stay on one frequency, and how long a free place stays free.
    static constexpr double kMeanStaySeconds = 600;
    static constexpr double kMeanRefillSeconds = 40;
    static constexpr double kMoveShare = 0.4;

    CRunnerField(const SBandSegment& segment, std::uint64_t seed);

    // The count to keep: set, or from an activity 1..9.
    void SetCount(int runners);
    static int CountForActivity(int activity);
    int Count() const { return m_nTarget; }

    // An operator's run frequency: kept clear while he holds it; while he
    // is away a runner now and then (kTakeShare of those placed) settles on
    // or beside it.
    static constexpr double kTakeShare = 0.06;
    void Hold(std::int64_t hz, bool held) {
        m_nHeldHz = hz;
        m_bHeld = held;
    }

    // Fills the band to the count at time 0 (runners already on since a while).
    void Populate();
    // Runs the field up to atSeconds; returns the changes in time order.
    std::vector<SRunnerEvent> Advance(double atSeconds);

    const std::vector<SRunnerSpot>& Runners() const { return m_runners; }
    const SBandSegment& Segment() const { return m_segment; }
    double Now() const { return m_dNow; }

    // Distance to the nearest other runner, for each runner (Hz); 0 alone.
    std::vector<std::int64_t> NearestSpacings() const;

private:
    double Uniform();  // [0, 1)
    double Exponential(double mean);
    // A free frequency by the spacing rule; false when none was found.
    bool PlaceFree(int exceptId, std::int64_t& hz);
    bool Fits(std::int64_t hz, int exceptId, std::int64_t minHz) const;
    double NextChange(int& index) const;

    SBandSegment m_segment;
    std::uint64_t m_state;
    int m_nTarget = 12;
    int m_nNextId = 1;
    double m_dNow = 0;
    std::vector<SRunnerSpot> m_runners;
    // When the next newcomer comes for each free place.
    std::vector<double> m_refills;
    std::int64_t m_nHeldHz = 0;  // 0: none
    bool m_bHeld = false;
};
