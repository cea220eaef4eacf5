// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/CRunFrequency.h"

#include <charconv>
#include <cmath>

#include "air/CAir.h"
#include "contest/CallerTiming.h"

namespace {
// Holds one run frequency and works out what happens to the callers when the operator's VFO leaves
// or regains earshot of it. Tuned notices the crossing and draws a deadline for each station
// present, RunDue makes those whose deadline has passed give up, and NextAfter names the next
// deadline. The deadlines are sample times in m_giveUpAt, indexed like m_stations.
constexpr std::uint32_t kPatienceStream = 0x70617469u;
}  // namespace

double CRunFrequency::For(const ContestSettings& settings) {
    const SBandSegment& band = settings.band;
    if (settings.mode != ContestMode::kBoth ||
        (kRunHz >= static_cast<double>(band.fromHz) && kRunHz <= static_cast<double>(band.toHz)))
        return kRunHz;
    // A segment from 7000000 to 7100000 does not hold kRunHz, so its middle, 7050000, is used.
    return static_cast<double>((band.fromHz + band.toHz) / 2);
}

CRunFrequency::CRunFrequency(const ContestSettings& settings, std::vector<ContestStation>& stations,
                             CCallerBehaviour& behaviour, CCallerArrivals& arrivals)
    : m_settings(settings),
      m_stations(stations),
      m_behaviour(behaviour),
      m_arrivals(arrivals),
      m_random(settings.seed, kPatienceStream),
      m_dHz(For(settings)) {}

bool CRunFrequency::Hears(double vfoHz) const {
    return m_settings.mode != ContestMode::kBoth || std::fabs(vfoHz - m_dHz) <= CAir::kEarshotHz;
}

bool CRunFrequency::Target(const std::string& text, double vfoHz, std::int64_t& hz) const {
    if (text == "run") {
        hz = std::llround(m_dHz);
        return true;
    }
    const bool relative = !text.empty() && (text[0] == '+' || text[0] == '-');
    std::int64_t value = 0;
    // std::from_chars takes a minus sign but no plus, so the plus is skipped. From 14250000,
    // "+500" gives 14250500, while "7050000" is taken as the frequency itself.
    const char* from = text.data() + (relative && text[0] == '+' ? 1 : 0);
    const auto [end, error] = std::from_chars(from, text.data() + text.size(), value);
    // The whole text has to be a number: "500x" or an empty text fails and leaves hz untouched.
    if (error != std::errc() || end != text.data() + text.size()) return false;
    hz = relative ? std::llround(vfoHz) + value : value;
    return true;
}

void CRunFrequency::Keep(CRunnerField& field) {
    // The pointer is kept for Tuned, so the field has to outlive its use there.
    m_pField = &field;
    field.Hold(std::llround(m_dHz), !m_bAway);
}

void CRunFrequency::Tuned(double vfoHz, std::int64_t now) {
    const bool away = !Hears(vfoHz);
    // Only a crossing counts; tuning further while away must not draw new deadlines.
    if (away == m_bAway) return;
    m_bAway = away;
    if (m_pField) m_pField->Hold(std::llround(m_dHz), !away);
    // Also cancels the deadlines still open when he comes back.
    m_giveUpAt.assign(m_stations.size(), -1);
    if (!away) return;
    // Nobody new tunes in to a frequency where nobody runs.
    m_arrivals.Pause();
    for (std::size_t i = 0; i < m_stations.size(); ++i) {
        if (!m_stations[i].present) continue;
        m_giveUpAt[i] =
            now + m_random.InRange(static_cast<int>(SessionSeconds(kLeastPatienceSeconds)),
                                   static_cast<int>(SessionSeconds(kMostPatienceSeconds)));
    }
}

bool CRunFrequency::RunDue(std::int64_t now) {
    bool any = false;
    for (std::size_t i = 0; i < m_giveUpAt.size(); ++i) {
        if (m_giveUpAt[i] < 0 || m_giveUpAt[i] > now) continue;
        // Cleared so that the station gives up once for this deadline.
        m_giveUpAt[i] = -1;
        m_behaviour.GiveUp(static_cast<int>(i));
        any = true;
    }
    return any;
}

// Deadlines at or before now are left to RunDue; with none ahead the result is kNever.
std::int64_t CRunFrequency::NextAfter(std::int64_t now) const {
    std::int64_t next = kNever;
    for (std::int64_t t : m_giveUpAt)
        if (t > now && t < next) next = t;
    return next;
}
