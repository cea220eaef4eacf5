// SPDX-License-Identifier: GPL-3.0-or-later
#include "band/CRunnerField.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
// A runner's frequency is kept to 100 Hz, as operators set it.
constexpr std::int64_t kGridHz = 100;
// Tells the closest kind of neighbour from the next: after rounding the one sits at most 1200 Hz
// away, the other at least 1500.
constexpr std::int64_t kCloseHz = 1400;
constexpr int kTries = 60;
// Others keep out of earshot of a run frequency held; one taking it sits this
// close at most.
constexpr std::int64_t kHeldClearHz = 3100;
constexpr std::int64_t kBesideHz = 1000;
}  // namespace

CRunnerField::CRunnerField(const SBandSegment& segment, std::uint64_t seed)
    : m_segment(segment), m_state(seed ^ 0x9E3779B97F4A7C15ull) {}

// Each draw moves the state on, so for a given seed the number and order of draws decide the whole
// field. The top 53 bits, scaled by 2 to the power -53, give 0 up to but not including 1.
double CRunnerField::Uniform() {
    // splitmix64: small, portable, the same bits on every library.
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return double(z >> 11) * (1.0 / 9007199254740992.0);
}

// Inverts the exponential distribution; 1 - Uniform() is never 0, so the logarithm stays finite.
double CRunnerField::Exponential(double mean) { return -mean * std::log(1.0 - Uniform()); }

void CRunnerField::SetCount(int runners) {
    // A band holds at most one runner per 2.5 kHz on average.
    const int most = int(std::max<std::int64_t>(1, m_segment.WidthHz() / 2500));
    m_nTarget = std::clamp(runners, 0, most);
}

// From 8 runners at activity 1 to 40 at 9.
int CRunnerField::CountForActivity(int activity) { return 4 + 4 * std::clamp(activity, 1, 9); }

bool CRunnerField::Fits(std::int64_t hz, int exceptId, std::int64_t minHz) const {
    // The 3 kHz kept free at the top leave room for the upper sideband of the highest runner.
    if (hz < m_segment.fromHz || hz > m_segment.toHz - 3000) return false;
    if (m_bHeld && std::llabs(hz - m_nHeldHz) < kHeldClearHz) return false;
    for (const SRunnerSpot& r : m_runners)
        if (r.id != exceptId && std::llabs(r.hz - hz) < minHz) return false;
    return true;
}

bool CRunnerField::PlaceFree(int exceptId, std::int64_t& hz) {
    if (m_nHeldHz > 0 && !m_bHeld && Uniform() < kTakeShare) {
        // A free run frequency is soon taken.
        const std::int64_t near = std::int64_t(Uniform() * 2 * kBesideHz) - kBesideHz;
        const std::int64_t candidate = ((m_nHeldHz + near) / kGridHz) * kGridHz;
        if (Fits(candidate, exceptId, 1500)) {
            hz = candidate;
            return true;
        }
    }
    // With no other runner there is nobody to sit beside, and the search for next below could not
    // end.
    const bool alone = std::none_of(m_runners.begin(), m_runners.end(),
                                    [&](const SRunnerSpot& r) { return r.id != exceptId; });
    // The kind is drawn once, so that a crowded band does not favour the
    // close kinds, which fit more easily; only when it finds no room does a
    // closer kind try. A splatterer is one at a time.
    const double kind = Uniform();
    // Of 100 draws about 82 ask for 3 to 5 kHz, 15 for 1.5 to 2.5 kHz and 3 for 700 to 1200 Hz.
    int first = kind < 0.82 ? 0 : (kind < 0.97 ? 1 : 2);
    if (first == 2) {
        for (const std::int64_t s : NearestSpacings())
            if (s > 0 && s < kCloseHz) first = 1;
    }
    static constexpr std::int64_t kLeast[] = {3000, 1500, 700};
    static constexpr std::int64_t kSpread[] = {2000, 1000, 500};
    // From kind 0 the search may go on to 1 but not to 2; a drawn 2 gets its own turn and no
    // other.
    for (int k = first; k < 2 || k == first; ++k) {
        for (int t = 0; t < kTries; ++t) {
            const std::int64_t gap = kLeast[k] + std::int64_t(Uniform() * double(kSpread[k]));
            std::int64_t candidate;
            std::int64_t least = kLeast[k];
            if (alone || Uniform() < 0.15) {
                // A new stretch of the band: nobody within 3 kHz.
                candidate =
                    m_segment.fromHz + std::int64_t(Uniform() * double(m_segment.WidthHz()));
                least = std::max<std::int64_t>(least, 3000);
            } else {
                const SRunnerSpot* next = nullptr;
                do {
                    next = &m_runners[size_t(Uniform() * double(m_runners.size()))];
                } while (next->id == exceptId);
                candidate = next->hz + (Uniform() < 0.5 ? -gap : gap);
            }
            candidate = (candidate / kGridHz) * kGridHz;
            if (Fits(candidate, exceptId, least)) {
                hz = candidate;
                return true;
            }
        }
    }
    return false;
}

void CRunnerField::Populate() {
    while (int(m_runners.size()) < m_nTarget) {
        SRunnerSpot r;
        // A band too full ends the filling early; Advance queues the shortfall as refills.
        if (!PlaceFree(0, r.hz)) break;
        r.id = m_nNextId++;
        // Already on for part of his stay.
        r.sinceSeconds = -Uniform() * kMeanStaySeconds;
        // The rest of an exponential stay has the same mean however long it has already run, so
        // the full mean serves here.
        r.untilSeconds = m_dNow + Exponential(kMeanStaySeconds);
        m_runners.push_back(r);
    }
}

// index says what comes next: a runner's place in m_runners, -2 for a refill, or -1 for nothing,
// with a time so late that Advance's loop ends.
double CRunnerField::NextChange(int& index) const {
    double at = 1e300;
    index = -1;
    for (size_t i = 0; i < m_runners.size(); ++i)
        if (m_runners[i].untilSeconds < at) at = m_runners[i].untilSeconds, index = int(i);
    for (const double r : m_refills)
        if (r < at) at = r, index = -2;
    return at;
}

// Plays the changes due up to atSeconds one at a time in time order, since each may queue another
// that falls due within the same call.
std::vector<SRunnerEvent> CRunnerField::Advance(double atSeconds) {
    std::vector<SRunnerEvent> events;
    // Places freed by a lowered count, or left unfilled, are refilled later.
    while (int(m_runners.size() + m_refills.size()) < m_nTarget)
        m_refills.push_back(m_dNow + Exponential(kMeanRefillSeconds));
    for (;;) {
        int index = -1;
        const double at = NextChange(index);
        if (at > atSeconds) break;
        m_dNow = at;
        SRunnerEvent ev;
        ev.atSeconds = at;
        if (index == -2) {
            m_refills.erase(std::min_element(m_refills.begin(), m_refills.end()));
            // The field is already full, as after a lowered count, so this refill lapses.
            if (int(m_runners.size()) >= m_nTarget) continue;
            SRunnerSpot r;
            if (!PlaceFree(0, r.hz)) {
                m_refills.push_back(at + Exponential(kMeanRefillSeconds));
                continue;
            }
            r.id = m_nNextId++;
            r.sinceSeconds = at;
            r.untilSeconds = at + Exponential(kMeanStaySeconds);
            m_runners.push_back(r);
            ev.change = ERunnerChange::Arrived, ev.id = r.id, ev.toHz = r.hz;
            events.push_back(ev);
            continue;
        }
        SRunnerSpot& r = m_runners[size_t(index)];
        ev.id = r.id;
        ev.fromHz = r.hz;
        std::int64_t hz = 0;
        // A field over its target loses the runner here without a draw, which is how a lowered
        // count takes effect. PlaceFree gets his id so that his present spot does not block him;
        // if it finds no place he leaves.
        if (int(m_runners.size()) <= m_nTarget && Uniform() < kMoveShare && PlaceFree(r.id, hz)) {
            r.hz = hz;
            r.sinceSeconds = at;
            r.untilSeconds = at + Exponential(kMeanStaySeconds);
            ev.change = ERunnerChange::Moved, ev.toHz = hz;
        } else {
            ev.change = ERunnerChange::Left;
            // r refers into this vector and must not be used from here on; ev already holds his id
            // and frequency.
            m_runners.erase(m_runners.begin() + index);
            // With a target of 20 and 19 left one refill is queued; with the target lowered to 15,
            // none.
            if (int(m_runners.size() + m_refills.size()) < m_nTarget)
                m_refills.push_back(at + Exponential(kMeanRefillSeconds));
        }
        events.push_back(ev);
    }
    m_dNow = std::max(m_dNow, atSeconds);
    return events;
}

// Entries follow the order of m_runners; 0 means he has no neighbour, so test for it before
// comparing.
std::vector<std::int64_t> CRunnerField::NearestSpacings() const {
    std::vector<std::int64_t> out(m_runners.size(), 0);
    for (size_t i = 0; i < m_runners.size(); ++i)
        for (size_t j = 0; j < m_runners.size(); ++j) {
            if (i == j) continue;
            const std::int64_t d = std::llabs(m_runners[i].hz - m_runners[j].hz);
            if (out[i] == 0 || d < out[i]) out[i] = d;
        }
    return out;
}
