// SPDX-License-Identifier: GPL-3.0-or-later
#include "air/CAir.h"

#include <algorithm>

// Keeps transmitters in a vector indexed by the ids Join returns, beside a pool of sample buffers
// and a log. A transmission goes through Room, which assigns the buffer, then Send; RunDue later
// switches it off, returns the buffer to the pool and tells the listener. Covered and AddTo read
// the same state, limited to earshot.
int CAir::Join(double frequencyHz) {
    Transmitter t;
    t.frequencyHz = frequencyHz;
    m_tx.push_back(t);
    return static_cast<int>(m_tx.size()) - 1;
}

std::int16_t* CAir::Room(int id, std::size_t n) {
    Transmitter& t = At(id);
    if (t.buffer < 0) {
        if (!m_freeBuffers.empty()) {
            t.buffer = m_freeBuffers.back();
            m_freeBuffers.pop_back();
        } else {
            t.buffer = static_cast<int>(m_buffers.size());
            m_buffers.emplace_back();
        }
    }
    // A reused buffer still holds old samples, so the caller writes all n.
    std::vector<std::int16_t>& room = m_buffers[static_cast<std::size_t>(t.buffer)];
    if (room.size() < n) room.resize(n);
    return room.data();
}

void CAir::Send(int id, std::int64_t start, std::size_t n, double level, AirTransmission logged) {
    Transmitter& t = At(id);
    t.on = true;
    t.start = start;
    // The end is exclusive: 50 samples from 100 end at 150, and RunDue(150) ends them.
    t.end = start + static_cast<std::int64_t>(n);
    t.level = level;
    logged.start = t.start;
    logged.end = t.end;
    logged.frequencyHz = t.frequencyHz;
    m_log.push_back(std::move(logged));
}

void CAir::Cut(const std::string& who, std::int64_t start, std::int64_t end) {
    // Newest first; only the log changes, not the transmitter's own end.
    for (auto it = m_log.rbegin(); it != m_log.rend(); ++it) {
        if (it->who == who && it->start == start) {
            it->end = end;
            return;
        }
    }
}

void CAir::CutAll(std::int64_t end) {
    for (AirTransmission& t : m_log) t.end = std::min(t.end, end);
}

bool CAir::Covered(int id, std::int64_t since) const {
    const Transmitter& me = At(id);
    for (std::size_t i = 0; i < m_tx.size(); ++i) {
        const Transmitter& other = m_tx[i];
        if (static_cast<int>(i) == id || !other.tuned ||
            !InEarshot(other.frequencyHz, me.frequencyHz))
            continue;
        // An end exactly at since does not count as covering.
        if (other.on || other.lastEnd > since) return true;
    }
    return false;
}

void CAir::AddTo(double* mix, std::int64_t now, std::size_t n, double frequencyHz) const {
    for (const Transmitter& t : m_tx) {
        if (!t.on || !InEarshot(t.frequencyHz, frequencyHz)) continue;
        // Needs now at or after t.start, with n samples left before t.end.
        const std::int16_t* x =
            m_buffers[static_cast<std::size_t>(t.buffer)].data() + (now - t.start);
        for (std::size_t i = 0; i < n; ++i) mix[i] += t.level * x[i];
    }
}

bool CAir::RunDue(std::int64_t now) {
    bool any = false;
    for (std::size_t i = 0; i < m_tx.size(); ++i) {
        Transmitter& t = m_tx[i];
        if (!t.on || t.end > now) continue;
        t.on = false;
        t.lastEnd = now;
        m_freeBuffers.push_back(t.buffer);
        t.buffer = -1;
        any = true;
        // Told last, when the slot is already free, so the listener may send again. Looping by
        // index allows a Join here too.
        if (m_ended) m_ended(static_cast<int>(i));
    }
    return any;
}

std::int64_t CAir::NextAfter(std::int64_t now) const {
    // Stays kNever when nothing on the air ends after now.
    std::int64_t next = kNever;
    for (const Transmitter& t : m_tx)
        if (t.on && t.end > now) next = std::min(next, t.end);
    return next;
}
