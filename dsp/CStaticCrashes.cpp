// SPDX-License-Identifier: GPL-3.0-or-later
#include "dsp/CStaticCrashes.h"

#include <cmath>

#include "dsp/FirDesign.h"

namespace {
constexpr double kRate = 11025.0;
// The crackle: clicks about 30 a second, 34 to 46 dB under the loudest crash,
// each gone within a few milliseconds.
constexpr double kClicksPerSecond = 30;
constexpr double kClickDecay = 0.001;
constexpr double kClickLowDb = -46;
constexpr double kClickHighDb = -34;
// Gaps between crashes from 0.4 to 1.6 times the mean: random, but never the
// bunching that would hide one crash in another's tail.
constexpr double kGapLow = 0.4;
constexpr double kGapHigh = 1.6;
}  // namespace

CStaticCrashes::CStaticCrashes(std::uint64_t seed, double perSecond, double loudestRms)
    : m_random(seed, 0x51A71C),
      m_white(kTaps),
      m_dMeanGap(perSecond > 0 ? kRate / perSecond : 1e18),
      m_dLoudest(loudestRms),
      m_dClickDecay(std::exp(-1.0 / (kClickDecay * kRate))) {
    if (!m_white.IsReady()) return;
    DesignNoiseBandPass(m_coef, 300, 2700);
    m_dDecayPhase = m_random.Uniform();
    m_dToNext = m_dMeanGap * m_random.Uniform(kGapLow, kGapHigh);
    m_dToClick = kRate / kClicksPerSecond * -std::log(1.0 - m_random.Uniform());
    m_bReady = 1;
}

void CStaticCrashes::StartCrash() {
    // The faintest crash makes room (one still rising counts at its peak).
    auto loudness = [](const Crash& c) { return c.rise > 0 ? c.amplitude : c.level; };
    Crash* slot = &m_crashes[0];
    for (Crash& c : m_crashes) {
        if (loudness(c) < loudness(*slot)) slot = &c;
    }
    const double db = -kPeakSpreadDb * m_random.Uniform();
    // The decay times step through their span by the golden ratio from a
    // random start: in no order a listener could follow, yet spread evenly
    // over the span within any minute.
    m_dDecayPhase += 0.6180339887498949;
    if (m_dDecayPhase >= 1) m_dDecayPhase -= 1;
    const double decaySeconds = kShortestDecay + (kLongestDecay - kShortestDecay) * m_dDecayPhase;
    slot->amplitude = std::pow(10.0, db / 20);
    slot->level = 0;
    slot->decay = std::exp(-1.0 / (decaySeconds * kRate));
    slot->rise = kRiseSamples;
    ++m_nCount;
    m_dDecaySum += decaySeconds;
}

double CStaticCrashes::Envelope() {
    if ((m_dToNext -= 1) <= 0) {
        StartCrash();
        m_dToNext += m_dMeanGap * m_random.Uniform(kGapLow, kGapHigh);
    }
    if ((m_dToClick -= 1) <= 0) {
        const double db = m_random.Uniform(kClickLowDb, kClickHighDb);
        m_dClick = std::pow(10.0, db / 20);
        m_dToClick += kRate / kClicksPerSecond * -std::log(1.0 - m_random.Uniform());
    }
    double sum = m_dClick;
    m_dClick *= m_dClickDecay;
    for (Crash& c : m_crashes) {
        if (c.rise > 0) {
            c.level += c.amplitude / kRiseSamples;
            --c.rise;
        } else {
            c.level *= c.decay;
        }
        sum += c.level;
    }
    return sum;
}

double CStaticCrashes::Next() {
    const std::uint64_t r = m_random.Next();
    m_white.Push(Envelope() * (static_cast<double>(r >> 11) * (2.0 / 9007199254740992.0) - 1.0));
    const double* w = m_white.Samples();
    constexpr int centre = (kTaps - 1) / 2;
    double sum = m_coef[centre] * w[centre];
    for (int i = 0; i < centre; ++i) sum += m_coef[i] * (w[i] + w[kTaps - 1 - i]);
    return sum * m_dLoudest;
}

void CStaticCrashes::AddTo(std::int16_t* block, int n) {
    for (int i = 0; i < n; ++i) {
        double y = block[i] + Next();
        if (y > 32767) y = 32767;
        if (y < -32768) y = -32768;
        block[i] = static_cast<std::int16_t>(y);
    }
}
