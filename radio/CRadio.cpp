// SPDX-License-Identifier: GPL-3.0-or-later
#include "radio/CRadio.h"

#include <algorithm>

#include "radio/Clip16.h"

CRadio::CRadio(const CAir& air, double vfoHz, std::size_t maxBlock, double mixShare)
    : m_air(air),
      m_dVfoHz(vfoHz),
      m_dMixShare(mixShare),
      m_mix(maxBlock, 0.0),
      m_block(maxBlock, 0) {}

void CRadio::Key(std::int64_t start) {
    m_nKeyedAt = start;
    m_bKeyed = true;
}

void CRadio::Render(std::int64_t now, std::size_t n, ISampleSink& sink) {
    double* mix = m_mix.data();
    std::int16_t* out = m_block.data();
    std::fill(mix, mix + n, 0.0);
    m_air.AddTo(mix, now, n, m_dVfoHz);
    for (IBandSound* sound : m_sounds) sound->AddToMix(mix, now, n);
    for (std::size_t i = 0; i < n; ++i) out[i] = Clip16(mix[i] * m_dMixShare);
    for (IBandSound* sound : m_sounds) sound->AddToBlock(out, static_cast<int>(n));
    m_receiver.Process(out, n);
    if (m_bKeyed || m_monitorFade.Fading(false)) {
        // The receiver is muted while he talks; the monitor lets him hear
        // himself. A message cut short fades out on the rest of it.
        const std::int64_t from = now - m_nKeyedAt;
        const std::int64_t left = static_cast<std::int64_t>(m_message.size()) - from;
        const std::size_t available = left > 0 ? static_cast<std::size_t>(left) : 0;
        m_monitorFade.Mix(out, n, available > 0 ? m_message.data() + from : nullptr, available,
                          m_dMonitorGain, m_bKeyed);
    }
    sink.Write(out, n);
}
