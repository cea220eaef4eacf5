// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An operator who copies perfectly and works the pileup as fast as the
// callers allow: CQ, the first caller heard, exchange, log, TU. It hears
// what the timeline says was sent, once each transmission has ended.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "contest/ContestAction.h"
#include "contest/ContestTypes.h"

class CAutoOperator {
public:
    // The timeline entry the next snapshot should start at.
    std::size_t TimelineSeen() const { return m_nSeen; }

    // The actions to apply now, at snapshot.position; the snapshot's
    // timeline must start at TimelineSeen().
    std::vector<ContestAction> Decide(const ContestSnapshot& snapshot);

private:
    enum class Step { kStart, kListening, kSentExchange };

    std::vector<ContestAction> SendCq();

    Step m_step = Step::kStart;
    std::size_t m_nSeen = 0;
    std::int64_t m_nOperatorEnd = 0;  // the end of the operator's last message
    // What stations sent since then.
    std::vector<Transmission> m_heard;
    std::string m_strPartner;
    int m_nTries = 0;
};
