// SPDX-License-Identifier: GPL-3.0-or-later
#include "talk/CSampleRing.h"

#include <algorithm>

// One slot stays empty, so a full ring is told from an empty one.
CSampleRing::CSampleRing(std::size_t capacity) : m_buffer(capacity + 1) {}

// Stores as many samples as fit and returns their number; the newest are dropped, never the ones
// held. m_write is loaded relaxed because only the pushing side changes it, which allows one
// pushing thread at a time.
std::size_t CSampleRing::Push(const std::int16_t* samples, std::size_t n) {
    // The second ring is offered all n samples, whatever room there is here.
    if (m_pAlso) m_pAlso->Push(samples, n);
    const std::size_t size = m_buffer.size();
    const std::size_t write = m_write.load(std::memory_order_relaxed);
    const std::size_t read = m_read.load(std::memory_order_acquire);
    // With size 5, read 3 and write 4, room is (3 + 5 - 4 - 1) % 5 = 3. Three samples then go in
    // as one at the end and two at the start, and write becomes 2.
    const std::size_t room = (read + size - write - 1) % size;
    const std::size_t take = std::min(n, room);
    const std::size_t first = std::min(take, size - write);
    std::copy(samples, samples + first, m_buffer.begin() + static_cast<std::ptrdiff_t>(write));
    std::copy(samples + first, samples + take, m_buffer.begin());
    // Released after the copying, so a reader that sees the new index also sees the samples.
    m_write.store((write + take) % size, std::memory_order_release);
    if (take < n) m_dropped.fetch_add(n - take, std::memory_order_relaxed);
    return take;
}

// The mirror of Push: takes up to n of the oldest samples and returns how many, 0 when empty.
std::size_t CSampleRing::Pop(std::int16_t* out, std::size_t n) {
    const std::size_t size = m_buffer.size();
    const std::size_t read = m_read.load(std::memory_order_relaxed);
    const std::size_t write = m_write.load(std::memory_order_acquire);
    const std::size_t held = (write + size - read) % size;
    const std::size_t take = std::min(n, held);
    const std::size_t first = std::min(take, size - read);
    const auto at = m_buffer.begin() + static_cast<std::ptrdiff_t>(read);
    std::copy(at, at + static_cast<std::ptrdiff_t>(first), out);
    std::copy(m_buffer.begin(), m_buffer.begin() + static_cast<std::ptrdiff_t>(take - first),
              out + first);
    // Only now may Push reuse these slots, as they have been copied out.
    m_read.store((read + take) % size, std::memory_order_release);
    return take;
}

// Empties the ring by moving read up to write. It changes m_read as Pop does, so it belongs to the
// popping side.
void CSampleRing::Clear() {
    m_read.store(m_write.load(std::memory_order_acquire), std::memory_order_release);
    m_dropped.store(0, std::memory_order_relaxed);
}

std::size_t CSampleRing::Held() const {
    const std::size_t size = m_buffer.size();
    const std::size_t read = m_read.load(std::memory_order_relaxed);
    const std::size_t write = m_write.load(std::memory_order_acquire);
    return (write + size - read) % size;
}
