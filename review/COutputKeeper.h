// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keeps the mixer's output of the last run, so a call can be heard again as it
// sat in the mix: at most the last 30 minutes (about 40 MB of 16-bit samples),
// in chunks taken as the run goes on; past that the oldest chunk is reused.

#include <cstdint>
#include <memory>
#include <vector>

class COutputKeeper {
public:
    static constexpr std::uint64_t kSampleRate = 11025;
    static constexpr std::uint64_t kMaxSeconds = 30 * 60;
    static constexpr int kChunkSamples = 1 << 16;

    // samplesKept: the most held at once (the last samples of the run).
    explicit COutputKeeper(std::uint64_t samplesKept = kMaxSeconds * kSampleRate);

    // A new run: what was kept goes. Memory already taken is kept for reuse.
    void Start();
    // The next mixed samples of the run.
    void Append(const std::int16_t* samples, int count);

    // Samples mixed since Start, kept or not.
    std::uint64_t Total() const { return m_nTotal; }
    // The first sample still kept (0 until the run is longer than the limit).
    std::uint64_t FirstKept() const;
    std::uint64_t Capacity() const { return m_nCapacity; }
    // Copies samples [from, from + count) of the run that are kept into out,
    // with silence where none is; returns how many were kept.
    std::uint64_t Copy(std::uint64_t from, std::uint64_t count,
                       std::vector<std::int16_t>& out) const;

private:
    std::uint64_t m_nCapacity;
    std::uint64_t m_nTotal = 0;
    std::vector<std::unique_ptr<std::int16_t[]>> m_chunks;
};
