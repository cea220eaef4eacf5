// SPDX-License-Identifier: GPL-3.0-or-later
#include "radio/CMonitorCrossfade.h"

#include <cmath>

#include "radio/Clip16.h"

// Fades between band and monitor: the constructor tabulates the band's weight for each step, and
// Mix moves m_nStep through that table one step per sample. The step is kept between calls, so a
// fade may span several buffers.
CMonitorCrossfade::CMonitorCrossfade() {
    for (int k = 0; k <= kFadeSamples; ++k)
        m_band[static_cast<std::size_t>(k)] = 0.5 + 0.5 * std::cos(M_PI * k / kFadeSamples);
}

void CMonitorCrossfade::Mix(std::int16_t* out, std::size_t n, const std::int16_t* monitor,
                            std::size_t available, double gain, bool transmitting) {
    const int target = transmitting ? kFadeSamples : 0;
    const int step = transmitting ? 1 : -1;
    for (std::size_t i = 0; i < n; ++i) {
        if (m_nStep == target) {
            // Settled for the rest of the samples.
            if (transmitting) {
                for (; i < n; ++i) out[i] = Clip16(i < available ? monitor[i] * gain : 0.0);
            }
            return;
        }
        // Moved by one from wherever it stands, so a key released at step 20 fades back from 19
        // without a jump.
        m_nStep += step;
        const double heard = i < available ? monitor[i] * gain : 0.0;
        const double band = m_band[static_cast<std::size_t>(m_nStep)];
        out[i] = Clip16(out[i] * band + heard * (1 - band));
    }
}
