// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The perfect operator in both. His rule: he runs on his run frequency as
// the run's perfect operator does while his CQs bring callers; after
// kDryCqs CQs in a row that brought none he tunes up the band from there and
// works the runners as in search and pounce, for up to kPounceMinutes or
// until he has come round the band to where he began, then tunes back to his
// run frequency and calls CQ again. Running, he hears only what is in
// earshot of his run frequency.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "contest/CAutoOperator.h"
#include "contest/CSpOperator.h"
#include "contest/ContestAction.h"
#include "contest/ContestTypes.h"

class CBothOperator {
public:
    static constexpr int kDryCqs = 4;
    static constexpr double kPounceMinutes = 3;

    CBothOperator(std::string mycall, std::int64_t runHz);
    std::size_t TimelineSeen() const { return m_nSeen; }
    // As the run's perfect operator's: the actions to apply at snapshot.position.
    std::vector<ContestAction> Decide(const ContestSnapshot& snapshot);
    bool Pouncing() const { return m_bPouncing; }

private:
    std::vector<ContestAction> Run(const ContestSnapshot& snapshot);

    std::int64_t m_nRunHz;
    CAutoOperator m_run;
    CSpOperator m_sp;
    std::size_t m_nSeen = 0;
    bool m_bPouncing = false;
    std::int64_t m_nPounceSince = 0;
    int m_nDry = 0;  // CQs since the last caller answered
};
