// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An operator who copies perfectly and works the pileup as fast as the
// callers allow: CQ, the first caller heard, exchange, log, TU. It reads the
// truth from the engine's snapshot between blocks.

#include <cstdint>
#include <vector>

#include "contest/ContestScript.h"
#include "contest/ContestTypes.h"

class CAutoOperator {
public:
    // The actions to apply now, at snapshot.position, after looking at it.
    std::vector<ContestAction> Decide(const ContestSnapshot& snapshot);

private:
    enum class Step { kIdle, kAfterCq, kSentExchange, kGotExchange };
    Step m_step = Step::kIdle;
    std::int64_t m_nSince = 0;        // when the last transmission ended
    std::size_t m_nHeard = 0;         // timeline entries already looked at
    std::string m_strPartner;         // the caller worked now
    int m_nPartnerNr = 0;
    int m_nTries = 0;
};
