// SPDX-License-Identifier: GPL-3.0-or-later
#include "dsp/CReceiverStage.h"

#include <cmath>

namespace {
// Gain and hiss level follow a change within a few milliseconds (one pole,
// 5 ms), so a step is heard at once but never as a click.
const double kFollow = 1.0 - std::exp(-1.0 / (0.005 * 11025));
constexpr double kWetStep = 1.0 / CReceiverStage::kFadeSamples;

// Closes about 1.8 % of the gap per call: from 1 towards 2 the first step gives about 1.018. The
// snap at the end makes the value reach its target exactly, which the test for a zero hiss level
// in Receive relies on.
double Follow(double value, double target) {
    const double next = value + (target - value) * kFollow;
    return std::fabs(target - next) < 1e-9 * (1.0 + std::fabs(target)) ? target : next;
}
}  // namespace

CReceiverStage::CReceiverStage() : m_recent(kPrimeSamples) {}

int CReceiverStage::IsReady() const {
    return m_rit.IsReady() && m_hiss.IsReady() && m_filter.IsReady() && m_limiter.IsReady() &&
           m_recent.IsReady();
}

bool CReceiverStage::IsNeutral() const {
    return m_dRitHz == 0 && m_dGainDb == 0 && !m_bHiss && !m_bFilter && !m_bAgc;
}

double CReceiverStage::Receive(double x) {
    double y = m_rit.Step(x);
    // Tests the followed level, not the switch, so hiss that was turned off still dies away
    // smoothly; at 0 the generator is not run.
    if (m_dHissLevel != 0) y += m_dHissLevel * m_hiss.Next();
    y = m_filter.Step(y);
    if (m_bAgc) y = m_agc.Step(y);
    return m_limiter.Step(y * m_dGain);
}

// Runs the remembered input through the cleared chain and throws the output away. The delays add
// up to 126 + 63 + 31 = 220 samples, well within the 1024 replayed.
void CReceiverStage::Prime() {
    m_rit.Clear();
    m_filter.Clear();
    m_limiter.Clear();
    m_agc.Clear();
    const double* recent = m_recent.Samples();
    for (int i = 0; i < kPrimeSamples; ++i) Receive(recent[i]);
    m_bPrimed = true;
}

void CReceiverStage::Restart() {
    m_rit.Clear();
    m_filter.Clear();
    m_limiter.Clear();
    m_agc.Clear();
    m_recent.Clear();
    // If the receiver is still being heard, its emptied delays count as primed and simply fill
    // from the new stream.
    m_bPrimed = m_dWet > 0;
}

void CReceiverStage::Process(std::int16_t* samples, size_t count) {
    if (!IsReady()) return;
    const bool neutral = IsNeutral();
    // A neutral setting alone is not enough: the fade back to the untouched sound must have
    // finished too.
    if (neutral && m_dWet == 0) {
        for (size_t i = 0; i < count; ++i) m_recent.Push(samples[i]);
        return;
    }
    // Must come before the loop pushes this block into m_recent, or those samples would go through
    // the receiver twice.
    if (!m_bPrimed) Prime();

    m_rit.SetShift(m_dRitHz);
    m_filter.SetBand(m_bFilter, m_nLowHz, m_nHighHz);
    m_agc.SetRelease(m_dAgcRelease);
    const double gainTarget = std::pow(10.0, m_dGainDb / 20);
    const double hissTarget = m_bHiss ? m_dReference * std::pow(10.0, m_dHissDb / 20) : 0.0;
    const double wetTarget = neutral ? 0.0 : 1.0;

    for (size_t i = 0; i < count; ++i) {
        const double x = samples[i];
        m_recent.Push(x);
        m_dGain = Follow(m_dGain, gainTarget);
        m_dHissLevel = Follow(m_dHissLevel, hissTarget);
        const double received = Receive(x);
        if (m_dWet != wetTarget) {
            m_dWet += wetTarget > m_dWet ? kWetStep : -kWetStep;
            if (std::fabs(m_dWet - wetTarget) < kWetStep / 2) m_dWet = wetTarget;
        }
        // Fully wet takes the received value directly, sparing it the rounding of the mix.
        const double y = m_dWet == 1 ? received : x + m_dWet * (received - x);
        // Within full scale already; truncated toward zero like every
        // conversion to 16 bits.
        samples[i] = static_cast<std::int16_t>(y);
    }
    // From here the receiver is no longer fed and its delays go stale, so the next use has to
    // prime again.
    if (m_dWet == 0) m_bPrimed = false;
}
