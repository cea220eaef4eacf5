// SPDX-License-Identifier: GPL-3.0-or-later
#include "band/CBandMap.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

// Keeps the transmissions in start order and, apart from them, the calls the operator has given,
// keyed by station. Signals walks the record and joins the two; SignalFrequencies and
// StationUnderVfo work on its result, so its hold time and order by frequency apply to them too.
// LevelTrace reads the record directly and counts just what is on the air at that moment. The VFO
// starts in the middle of the segment.
CBandMap::CBandMap(const SBandSegment& segment)
    : m_segment(segment), m_nVfo(segment.fromHz + segment.WidthHz() / 2) {}

void CBandMap::AddTransmission(const SBandTransmission& t) {
    // Kept in start order, so the latest of a station is found last.
    auto at =
        std::upper_bound(m_record.begin(), m_record.end(), t.startSeconds,
                         [](double s, const SBandTransmission& r) { return s < r.startSeconds; });
    m_record.insert(at, t);
}

// Calls and worked marks stay in m_known, so a station heard again later is still known. The rest
// keep their start order, which Signals and LevelTrace rely on to stop early.
void CBandMap::Forget(double beforeSeconds) {
    m_record.erase(
        std::remove_if(m_record.begin(), m_record.end(),
                       [&](const SBandTransmission& t) { return t.endSeconds < beforeSeconds; }),
        m_record.end());
}

void CBandMap::SetCall(const std::string& who, const std::string& call) {
    m_known[who].call = call;
}

void CBandMap::MarkWorked(const std::string& who, const std::string& call) {
    SKnown& k = m_known[who];
    k.call = call;
    k.worked = true;
}

bool CBandMap::IsWorked(const std::string& who) const {
    const auto it = m_known.find(who);
    return it != m_known.end() && it->second.worked;
}

// An impossible passband, such as 300 to 300, leaves the last one in force; the frequency is taken
// either way.
void CBandMap::SetVfo(std::int64_t hz, int passbandLowHz, int passbandHighHz) {
    m_nVfo = hz;
    if (passbandLowHz >= 0 && passbandHighHz > passbandLowHz) {
        m_nLowHz = passbandLowHz;
        m_nHighHz = passbandHighHz;
    }
}

std::vector<SBandSignal> CBandMap::Signals(double atSeconds) const {
    std::map<std::string, SBandSignal> latest;
    for (const SBandTransmission& t : m_record) {
        if (t.startSeconds > atSeconds) break;
        if (t.endSeconds < atSeconds - kHoldSeconds) continue;
        SBandSignal& s = latest[t.who];
        const bool sending = t.endSeconds >= atSeconds;
        // A station that moved shows where he is now; sending wins the level.
        s.hz = t.hz;
        s.levelDb = t.levelDb;
        s.who = t.who;
        // Stays set once one of his transmissions covers atSeconds, even if another that started
        // later has already ended.
        s.onAir = s.onAir || sending;
    }
    std::vector<SBandSignal> out;
    out.reserve(latest.size());
    for (auto& [who, s] : latest) {
        const auto k = m_known.find(who);
        if (k != m_known.end()) s.call = k->second.call, s.worked = k->second.worked;
        out.push_back(s);
    }
    std::sort(out.begin(), out.end(), [](const SBandSignal& a, const SBandSignal& b) {
        return a.hz != b.hz ? a.hz < b.hz : a.who < b.who;
    });
    return out;
}

std::vector<std::int64_t> CBandMap::SignalFrequencies(double atSeconds) const {
    const std::vector<SBandSignal> signals = Signals(atSeconds);
    std::vector<std::int64_t> out;
    for (const SBandSignal& s : signals) {
        // Equal ones: the lower keeps the place.
        const bool outshone =
            std::any_of(signals.begin(), signals.end(), [&](const SBandSignal& o) {
                // A signal that is itself dropped still outshines others: 10, 20 and 30 dB at
                // 14200000, 14200250 and 14200500 leave only the last.
                return &o != &s && std::llabs(o.hz - s.hz) <= kSameStationHz &&
                       (o.levelDb > s.levelDb || (o.levelDb == s.levelDb && o.hz < s.hz));
            });
        if (!outshone) out.push_back(s.hz);
    }
    return out;
}

bool CBandMap::StationUnderVfo(double atSeconds, SBandSignal& out) const {
    const std::int64_t reach = m_nHighHz - m_nLowHz;
    bool found = false;
    std::int64_t best = 0;
    for (const SBandSignal& s : Signals(atSeconds)) {
        const std::int64_t d = std::llabs(s.hz - m_nVfo);
        if (d > reach) continue;
        // Signals come lowest first, so of two equally near the lower is kept.
        if (!found || d < best) out = s, best = d, found = true;
    }
    return found;
}

void CBandMap::LevelTrace(double atSeconds, std::int64_t fromHz, std::int64_t toHz, int bins,
                          float* out) const {
    if (bins <= 0) return;
    std::fill(out, out + bins, 0.0f);
    const double step = double(toHz - fromHz) / bins;
    // Power sums per bin, then to dB.
    for (const SBandTransmission& t : m_record) {
        if (t.startSeconds > atSeconds) break;
        if (t.endSeconds < atSeconds) continue;
        // Overlapping signals add as power, not as dB: two of 20 dB give 100 + 100 = 200, drawn as
        // 23 dB.
        const double power = std::pow(10.0, t.levelDb / 10.0);
        const double low = double(t.hz) + 300;
        const double high = double(t.hz) + 2700;
        // Skirts reach 40 dB down 1 kHz out; nothing is drawn beyond 2 kHz.
        const int first = std::max(0, int((low - 2000 - double(fromHz)) / step));
        const int last = std::min(bins - 1, int((high + 2000 - double(fromHz)) / step));
        for (int b = first; b <= last; ++b) {
            const double hz = double(fromHz) + (b + 0.5) * step;
            const double outside = hz < low ? low - hz : (hz > high ? hz - high : 0.0);
            out[b] += float(power * std::pow(10.0, -4.0 * outside / 1000.0));
        }
    }
    // A sum of 1 or less goes to the floor, which also keeps an empty bin's 0 out of the
    // logarithm.
    for (int b = 0; b < bins; ++b)
        out[b] = out[b] > 1.0f ? float(10.0 * std::log10(double(out[b]))) : float(kFloorDb);
}
