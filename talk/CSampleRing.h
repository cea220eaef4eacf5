// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Samples handed from one thread to another: the microphone's callback
// pushes, the recogniser's side pops. Neither waits or allocates; what does
// not fit is dropped and counted. One producer, one consumer.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

class CSampleRing {
public:
    explicit CSampleRing(std::size_t capacity);

    // Producer: takes what fits of n samples; returns how many.
    std::size_t Push(const std::int16_t* samples, std::size_t n);
    // Consumer: at most n samples into out; returns how many.
    std::size_t Pop(std::int16_t* out, std::size_t n);
    // Consumer: forgets what is held (the producer must be stopped).
    void Clear();
    // Consumer: how many samples are held.
    std::size_t Held() const;
    // What is pushed here is also pushed into also (one consumer each), or
    // into nothing more for null. Set while the producer is stopped.
    void Tee(CSampleRing* also) { m_pAlso = also; }

    std::size_t Capacity() const { return m_buffer.size() - 1; }
    std::uint64_t Dropped() const { return m_dropped.load(std::memory_order_relaxed); }

private:
    std::vector<std::int16_t> m_buffer;
    std::atomic<std::size_t> m_read{0};
    std::atomic<std::size_t> m_write{0};
    std::atomic<std::uint64_t> m_dropped{0};
    CSampleRing* m_pAlso = nullptr;
};
