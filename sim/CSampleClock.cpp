// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/CSampleClock.h"

#include <algorithm>

// Moves a session forward piece by piece: Run repeats the events at the current sample until none
// does anything, then renders up to the nearest of next event, end, piece limit and samples asked
// for. Stopping also pulls the end to the present sample, so End() then tells where the clock
// stopped.
void CSampleClock::Stop() {
    m_bStopped = true;
    m_nEnd = m_nNow;
}

bool CSampleClock::RunDue() {
    bool any = false;
    for (ISampleEvents* events : m_events) {
        // The call stands left of the || so that it runs even when an earlier part has already
        // done something.
        any = events->RunDue(m_nNow) || any;
        // A part may stop the clock itself; the parts after it are then skipped and m_atEnd does
        // not run.
        if (m_bStopped) return false;
    }
    if (m_nNow >= m_nEnd) {
        if (m_atEnd) m_atEnd();
        Stop();
        return false;
    }
    return any;
}

std::int64_t CSampleClock::NextEvent() const {
    std::int64_t next = m_nEnd;
    for (const ISampleEvents* events : m_events) {
        const std::int64_t t = events->NextAfter(m_nNow);
        if (t > m_nNow && t < next) next = t;
    }
    return next;
}

std::size_t CSampleClock::Run(std::size_t n, const Render& render) {
    std::size_t done = 0;
    while (done < n && !m_bStopped) {
        while (RunDue()) {
        }
        if (m_bStopped) break;
        const std::int64_t next = std::max(NextEvent(), m_nNow + 1);
        const std::size_t chunk = static_cast<std::size_t>(
            std::min<std::int64_t>({static_cast<std::int64_t>(n - done), next - m_nNow,
                                    static_cast<std::int64_t>(m_nMaxChunk)}));
        render(done, chunk);
        m_nNow += static_cast<std::int64_t>(chunk);
        done += chunk;
    }
    return done;
}
