// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one clock of a session: time is the sample position of the output.
// Everything happens at a sample, in a fixed order: at each sample the
// events' parts run in the order they were added, again and again while any
// of them did something; the sound between two events is rendered in one
// piece. The same events give the same samples, however the output is asked
// for.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "sim/ISampleEvents.h"

class CSampleClock {
public:
    // Renders count samples from the clock's position into the output, at
    // offset from the start of the piece asked for.
    using Render = std::function<void(std::size_t offset, std::size_t count)>;

    explicit CSampleClock(std::size_t maxChunk) : m_nMaxChunk(maxChunk) {}

    // Runs after those added before.
    void Add(ISampleEvents& events) { m_events.push_back(&events); }
    // What runs at the end sample, before the clock stops there.
    void OnEnd(std::function<void()> atEnd) { m_atEnd = std::move(atEnd); }
    void SetEnd(std::int64_t end) { m_nEnd = end; }
    // Nothing more runs: the end is now.
    void Stop();

    std::int64_t Now() const { return m_nNow; }
    std::int64_t End() const { return m_nEnd; }
    bool Stopped() const { return m_bStopped; }

    // Up to n samples, the events due run before each piece; fewer once the
    // clock has stopped.
    std::size_t Run(std::size_t n, const Render& render);

private:
    // The events at the current sample; true when anything happened.
    bool RunDue();
    std::int64_t NextEvent() const;

    std::size_t m_nMaxChunk;
    std::vector<ISampleEvents*> m_events;
    std::function<void()> m_atEnd;
    std::int64_t m_nNow = 0;
    std::int64_t m_nEnd = 0;
    bool m_bStopped = false;
};
