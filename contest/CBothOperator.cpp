// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/CBothOperator.h"

#include <cmath>

#include "air/CAir.h"

namespace {
constexpr std::int64_t kRate = 11025;
}  // namespace

CBothOperator::CBothOperator(std::string mycall, std::int64_t runHz)
    : m_nRunHz(runHz), m_sp(std::move(mycall)) {}

std::vector<ContestAction> CBothOperator::Run(const ContestSnapshot& snap) {
    // On his run frequency he hears the pileup, not the band's far stations.
    ContestSnapshot near = snap;
    near.timeline.clear();
    for (const Transmission& t : snap.timeline)
        if (std::llabs(t.freq - m_nRunHz) <= static_cast<std::int64_t>(CAir::kEarshotHz))
            near.timeline.push_back(t);
    std::vector<ContestAction> actions = m_run.Decide(near);
    for (const ContestAction& a : actions) {
        if (a.kind == ContestActionKind::kExchange) m_nDry = 0;
        if (a.kind != ContestActionKind::kCq) continue;
        if (m_nDry < kDryCqs) {
            ++m_nDry;
            continue;
        }
        // The rate is gone: the band instead of this CQ.
        m_bPouncing = true;
        m_nPounceSince = snap.position;
        m_sp.Restart(snap.vfoHz);
        return m_sp.Act(snap);
    }
    return actions;
}

std::vector<ContestAction> CBothOperator::Decide(const ContestSnapshot& snap) {
    m_sp.Hear(snap);
    m_nSeen = m_sp.TimelineSeen();
    if (!m_bPouncing) return Run(snap);
    const bool long_enough =
        snap.position - m_nPounceSince > std::llround(kPounceMinutes * 60 * kRate);
    const bool round = m_sp.Wrapped() && snap.vfoHz >= m_nRunHz;
    if (m_sp.Between() && (long_enough || round) && !snap.operatorTransmitting) {
        m_bPouncing = false;
        m_nDry = 0;
        // Fresh on his frequency: his first action there is a CQ.
        m_run = CAutoOperator();
        ContestAction back;
        back.kind = ContestActionKind::kTune;
        back.text = "run";
        return {back};
    }
    return m_sp.Act(snap);
}
