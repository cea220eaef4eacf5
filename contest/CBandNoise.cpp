// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/CBandNoise.h"

#include "contest/CallerCharacter.h"
#include "dsp/NoiseTone.h"
#include "dsp/SampleClock.h"

namespace {

constexpr std::uint32_t kNoiseStream = 0x6E6F6973u;
constexpr int kMaxBurst = 10000;

}  // namespace

CBandNoise::CBandNoise(std::uint32_t seed, int& sampleClock)
    : m_random(seed, kNoiseStream), m_nSampleClock(sampleClock) {}

bool CBandNoise::Start(double level, std::string& error) {
    m_dLevel = level;
    m_processor = std::make_unique<CCallProcessor>(kMaxBurst);
    // One hop for each started kNoiseHopSamples of the longest burst; the extra one covers a
    // remainder.
    m_hops.assign(kMaxBurst / kNoiseHopSamples + 1, 0);
    m_noise.assign(kMaxBurst, 0);
    // On failure m_bOn stays false, so RunDue does nothing and NextAfter gives kNever.
    if (!m_processor->IsReady() || !m_filter.IsReady() || !m_shifter.IsReady()) {
        error = "out of memory";
        return false;
    }
    m_bOn = true;
    NextBurst(0);
    return true;
}

bool CBandNoise::RunDue(std::int64_t now) {
    // m_nEnd is exclusive: a burst of 800 samples begun at 5000 is replaced at 5800, without a
    // gap.
    if (!m_bOn || m_nEnd > now) return false;
    NextBurst(now);
    return true;
}

std::int64_t CBandNoise::NextAfter(std::int64_t now) const {
    return m_bOn && m_nEnd > now ? m_nEnd : kNever;
}

void CBandNoise::AddToMix(double* mix, std::int64_t now, std::size_t n) {
    // The n samples must lie inside the current burst, so a mix has to stop at NextAfter and call
    // RunDue before going on.
    const std::int16_t* x = m_noise.data() + (now - m_nStart);
    for (std::size_t i = 0; i < n; ++i) mix[i] += x[i];
}

void CBandNoise::NextBurst(std::int64_t now) {
    // The order of the draws is part of the result: moving one changes the noise a seed gives.
    const int floor = m_random.InRange(0, 500);
    const int count = m_random.InRange(500, kMaxBurst);
    DrawNoiseFading(m_random, m_shifter);
    for (int i = 0; i < count; i += kNoiseHopSamples)
        m_hops[static_cast<std::size_t>(i / kNoiseHopSamples)] = m_random.InRange(floor, 1000);
    NoiseTone(m_hops.data(), m_dLevel, m_processor->Input(), 0, count);
    // The burst is processed from the old clock value, while the shared clock moves on by its
    // length, wrapped at kClockPeriod.
    const int t = m_nSampleClock;
    m_nSampleClock = (t + count % kClockPeriod) % kClockPeriod;
    m_processor->BeginSsb(m_filter, m_shifter, m_noise.data(), count, t);
    m_processor->Finish();
    m_nStart = now;
    m_nEnd = now + count;
}
