// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The operator hears himself while the talk key is down, at the monitor's
// level: the microphone's samples (teed from the talk ring into one of this
// monitor's) resampled to the output's rate and added to what the contest's
// loop plays. The loop's side neither waits nor allocates.
//
// The microphone and the output run on two clocks: the ring is let fill to
// one capture block (plus a loop block) before it plays, so the device's
// bursts do not gap it, and what piles up past three blocks is dropped down
// to one, so the delay stays near a block however the clocks drift.

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "contest/CContestOutput.h"
#include "recognition/CResampler.h"
#include "talk/CSampleRing.h"

class CTalkMonitor : public CContestOverlay {
public:
    // The most samples one AddTo takes at a time; a longer call is split.
    static constexpr std::size_t kMaxBlock = 256;

    // captureRate: the microphone's; outRate: the output's; captureBlock:
    // the samples the microphone hands over at once.
    CTalkMonitor(int captureRate, int outRate, std::size_t captureBlock);

    // Where the microphone's samples go (the talk ring's tee).
    CSampleRing& Ring() { return m_ring; }
    int CaptureRate() const { return m_resampler.InRate(); }
    // His voice's gain at the output: 0 for none. Any thread.
    void SetGain(double gain) { m_gain.store(gain, std::memory_order_relaxed); }
    double Gain() const { return m_gain.load(std::memory_order_relaxed); }

    // The loop's thread.
    void AddTo(std::int16_t* out, std::size_t count) override;

    // What the latency is made of, for a measurement: the most the ring held
    // when a block was taken since it last played from empty, and the
    // samples dropped to keep the delay down.
    std::size_t MostHeld() const { return m_nMostHeld.load(std::memory_order_relaxed); }
    std::uint64_t Trimmed() const { return m_nTrimmed.load(std::memory_order_relaxed); }

private:
    void AddBlock(std::int16_t* out, std::size_t count, double gain);
    void Trim();

    CSampleRing m_ring;
    CResampler m_resampler;
    std::size_t m_nBlock;
    std::size_t m_nStartFill;  // held before it plays
    std::atomic<double> m_gain{0};
    bool m_bPlaying = false;
    std::array<std::int16_t, 32> m_in{};
    std::vector<std::int16_t> m_out;  // resampled, not yet played
    std::size_t m_nOut = 0;
    std::atomic<std::size_t> m_nMostHeld{0};
    std::atomic<std::uint64_t> m_nTrimmed{0};
};
