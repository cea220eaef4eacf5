// SPDX-License-Identifier: GPL-3.0-or-later
#include "review/COutputKeeper.h"

#include <algorithm>

// Keeps samples in a ring of separately allocated chunks, so memory grows with the run instead of
// being taken at once. A sample's number in the run, modulo m_nCapacity, gives its place, both
// when Append writes it and when Copy reads it. Capacity is rounded up to whole chunks, at least
// one: the default 19,845,000 samples become 303 chunks, or 19,857,408 samples.
COutputKeeper::COutputKeeper(std::uint64_t samplesKept) {
    // Whole chunks, so the ring of chunks wraps at a chunk's edge.
    const std::uint64_t chunks = (samplesKept + kChunkSamples - 1) / kChunkSamples;
    m_nCapacity = std::max<std::uint64_t>(chunks, 1) * kChunkSamples;
}

// Resetting the count is enough, as Copy reads nothing at or past m_nTotal.
void COutputKeeper::Start() { m_nTotal = 0; }

void COutputKeeper::Append(const std::int16_t* samples, int count) {
    const std::uint64_t ringChunks = m_nCapacity / kChunkSamples;
    while (count > 0) {
        const std::uint64_t at = m_nTotal % m_nCapacity;
        const auto chunk = static_cast<size_t>(at / kChunkSamples);
        if (chunk >= m_chunks.size()) m_chunks.resize(std::min<size_t>(chunk + 1, ringChunks));
        if (!m_chunks[chunk]) m_chunks[chunk].reset(new std::int16_t[kChunkSamples]);
        const int within = static_cast<int>(at % kChunkSamples);
        // Stops at the chunk's edge: 1000 samples from position 65000 are copied as 536 and then
        // 464 into the next chunk, or the first after a wrap.
        const int n = std::min(count, kChunkSamples - within);
        std::copy(samples, samples + n, m_chunks[chunk].get() + within);
        samples += n;
        count -= n;
        m_nTotal += static_cast<std::uint64_t>(n);
    }
}

std::uint64_t COutputKeeper::FirstKept() const {
    return m_nTotal > m_nCapacity ? m_nTotal - m_nCapacity : 0;
}

std::uint64_t COutputKeeper::Copy(std::uint64_t from, std::uint64_t count,
                                  std::vector<std::int16_t>& out) const {
    // Places in out count from from, so samples already overwritten or not yet mixed stay as
    // silence and the rest keep their timing.
    out.assign(static_cast<size_t>(count), 0);
    const std::uint64_t first = std::max(from, FirstKept());
    const std::uint64_t end = std::min(from + count, m_nTotal);
    for (std::uint64_t i = first; i < end; ++i) {
        const std::uint64_t at = i % m_nCapacity;
        out[static_cast<size_t>(i - from)] = m_chunks[at / kChunkSamples][at % kChunkSamples];
    }
    return end > first ? end - first : 0;
}
