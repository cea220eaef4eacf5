// SPDX-License-Identifier: GPL-3.0-or-later
#include "talk/CTalkMonitor.h"

#include <algorithm>
#include <cmath>

namespace {
// Held, in capture blocks, past which the delay is cut back to one.
constexpr std::size_t kMostBlocks = 3;
// A second of the microphone: far more than the loop ever leaves unread.
constexpr int kRingSeconds = 1;
}  // namespace

// m_nStartFill is a capture block plus a loop block counted at the microphone's rate: from 16000
// to 48000 Hz the loop block counts for a third of its samples. m_out has room for kMaxBlock and
// what one pop of 32 yields, since AddBlock resamples only while fewer than count are ready.
CTalkMonitor::CTalkMonitor(int captureRate, int outRate, std::size_t captureBlock)
    : m_ring(static_cast<std::size_t>(captureRate * kRingSeconds)),
      m_resampler(captureRate, outRate),
      m_nBlock(std::max<std::size_t>(1, captureBlock)),
      m_nStartFill(m_nBlock + static_cast<std::size_t>(CContestOutput::kBlockSamples) *
                                  static_cast<std::size_t>(captureRate) /
                                  static_cast<std::size_t>(outRate)),
      m_out(kMaxBlock + m_resampler.MaxOut(32)) {}

void CTalkMonitor::AddTo(std::int16_t* out, std::size_t count) {
    // Read once, so one call has one level throughout. 600 samples go as 256, 256 and 88.
    const double gain = Gain();
    for (std::size_t at = 0; at < count; at += kMaxBlock)
        AddBlock(out + at, std::min(kMaxBlock, count - at), gain);
}

void CTalkMonitor::Trim() {
    const std::size_t held = m_ring.Held();
    // With blocks of 160, 480 held is left alone; at 481 the oldest 321 go and 160 stay. The loop
    // ends because only this side pops, so what was held is still there.
    if (held > m_nBlock * kMostBlocks) {
        std::size_t drop = held - m_nBlock;
        m_nTrimmed.fetch_add(drop, std::memory_order_relaxed);
        while (drop > 0) drop -= m_ring.Pop(m_in.data(), std::min(drop, m_in.size()));
    }
}

void CTalkMonitor::AddBlock(std::int16_t* out, std::size_t count, double gain) {
    Trim();
    const std::size_t held = m_ring.Held();
    if (!m_bPlaying) {
        if (held < m_nStartFill) return;
        m_bPlaying = true;
        m_nMostHeld.store(0, std::memory_order_relaxed);
    }
    if (held > m_nMostHeld.load(std::memory_order_relaxed))
        m_nMostHeld.store(held, std::memory_order_relaxed);
    while (m_nOut < count) {
        const std::size_t n = m_ring.Pop(m_in.data(), m_in.size());
        if (n == 0) break;
        m_nOut += m_resampler.Process(m_in.data(), n, m_out.data() + m_nOut);
    }
    const std::size_t take = std::min(m_nOut, count);
    // At no gain the samples are still popped and resampled, so the ring does not pile up
    // meanwhile. Otherwise the sum is clamped: 32000 plus half of 4000 gives 32767.
    if (gain > 0)
        for (std::size_t i = 0; i < take; ++i)
            out[i] = static_cast<std::int16_t>(
                std::clamp(std::lround(out[i] + gain * m_out[i]), -32768L, 32767L));
    // What was resampled beyond count moves to the front for the next block; copying forwards is
    // right for this overlap.
    std::copy(m_out.begin() + static_cast<std::ptrdiff_t>(take),
              m_out.begin() + static_cast<std::ptrdiff_t>(m_nOut), m_out.begin());
    m_nOut -= take;
    // Ran dry (he stopped, or the microphone is late): it fills again first.
    if (take < count) m_bPlaying = false;
}
