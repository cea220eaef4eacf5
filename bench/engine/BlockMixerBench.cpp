// SPDX-License-Identifier: GPL-3.0-or-later
// MixBlock with eleven ready slots, against the 5.8 ms a block lasts.

#include <benchmark/benchmark.h>

#include <chrono>

#include "audio/WaveOutRing.h"
#include "support/EngineFixture.h"

// Times MixBlock by calling it repeatedly on one dialog whose slots were filled with a sample ramp
// and marked ready beforehand, so the filling stays outside the clock. The mean time of a pass is
// reported as a share of the block's playing time.
static void BM_MixBlockElevenSlots(benchmark::State& state) {
    CEngineFixture fx;
    CTrainerDlg& dlg = *fx.dlg;
    dlg.m_nThreads = kSlotCount;
    dlg.m_nMixDivisor = kSlotCount;
    for (int i = 0; i < kSlotCount; ++i) {
        for (int j = 0; j < kSlotBufferSamples; ++j)
            dlg.m_slots[i].pSamples[j] = static_cast<std::int16_t>(j * 7 + i);
        dlg.m_slots[i].nSampleCount = kSlotBufferSamples;
        dlg.m_slots[i].nState = SLOT_READY;
    }
    char buffer[kBlockBufferBytes];
    WAVEHDR header{};
    header.lpData = buffer;
    header.dwBufferLength = kBlockBytes;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        for (int i = 0; i < kSlotCount; ++i) {
            // A slot with fewer than two blocks left goes back to position 1, so it has samples to
            // mix however many iterations run.
            if (dlg.m_playPos[i] > kSlotBufferSamples - 2 * kBlockSamples) dlg.m_playPos[i] = 1;
        }
        dlg.MixBlock(&header);
        benchmark::DoNotOptimize(buffer);
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double blockPeriod = 64.0 / 11025.0;
    // A pass of 58 microseconds gives about 0.01.
    state.counters["fraction_of_block_period"] = seconds / state.iterations() / blockPeriod;
}
BENCHMARK(BM_MixBlockElevenSlots);
