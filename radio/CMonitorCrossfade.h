// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The switch between the band and the operator's monitor: when he keys, the
// band gives way to his own message; when he stops, the band comes back. A
// hard switch cuts both in mid-wave and clicks; this one crossfades over a
// few milliseconds on a raised cosine, the band's weight and the monitor's
// adding up to one. Outside a fade the band passes untouched and the monitor
// is its samples times the gain, as a hard switch would give them.

#include <array>
#include <cstddef>
#include <cstdint>

class CMonitorCrossfade {
public:
    // 5 ms at 11025 Hz.
    static constexpr int kFadeSamples = 55;

    CMonitorCrossfade();

    // out holds n samples of the band and gets what the operator hears.
    // monitor holds the operator's samples, of which the first available
    // count (past them, silence: a message that has ended); transmitting
    // says whether he keys through these n samples.
    void Mix(std::int16_t* out, std::size_t n, const std::int16_t* monitor, std::size_t available,
             double gain, bool transmitting);
    // A fade still going on.
    bool Fading(bool transmitting) const { return m_nStep != (transmitting ? kFadeSamples : 0); }
    // The band alone, as before the first key.
    void Reset() { m_nStep = 0; }

private:
    // The band's weight at each step of the fade, 1 at 0 down to 0 at the end.
    std::array<double, kFadeSamples + 1> m_band{};
    int m_nStep = 0;  // 0: the band alone; kFadeSamples: the monitor alone
};
