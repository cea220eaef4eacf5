// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The perfect operator in search and pounce. His rule: he jumps up the band
// from signal to signal (the signals on the air in the last minute, as the
// band map has them), waits for the station's CQ, calls him unless he has
// worked him, sends his exchange once the station's to him is in, logs, and tunes
// on after the station's TU; at the top he starts from the bottom again.

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "contest/ContestAction.h"
#include "contest/ContestTypes.h"

class CSpOperator {
public:
    explicit CSpOperator(std::string mycall) : m_strMycall(std::move(mycall)) {}
    std::size_t TimelineSeen() const { return m_nSeen; }
    // As the run's perfect operator's: the actions to apply at snapshot.position.
    std::vector<ContestAction> Decide(const ContestSnapshot& snapshot);
    // Decide in two halves, for an operator who listens all the time and
    // pounces now and then: what the snapshot's timeline says, then the actions.
    void Hear(const ContestSnapshot& snapshot);
    std::vector<ContestAction> Act(const ContestSnapshot& snapshot);
    // He starts tuning again from vfoHz, where the VFO is.
    void Restart(std::int64_t vfoHz);
    // Between QSOs: nothing asked of a station.
    bool Between() const { return m_step != Step::kCalled && m_step != Step::kSentExchange; }
    // Since the restart, he has gone from the top of the band to the bottom.
    bool Wrapped() const { return m_bWrapped; }

private:
    enum class Step { kStart, kTuning, kListening, kCalled, kSentExchange };
    std::vector<ContestAction> TuneOn(std::int64_t now);
    std::vector<ContestAction> Call(std::int64_t now);

    std::string m_strMycall;
    Step m_step = Step::kStart;
    std::size_t m_nSeen = 0;
    std::int64_t m_nVfo = 0;
    std::int64_t m_nOperatorEnd = 0;
    std::int64_t m_nSince = 0;  // of the step
    // Where signals were heard, and when last.
    std::map<std::int64_t, std::int64_t> m_signals;
    // What the station on the VFO sent since the operator's last message.
    std::vector<Transmission> m_heard;
    std::string m_strPartner;
    std::set<std::string> m_worked;
    int m_nTries = 0;
    bool m_bWrapped = false;
};
