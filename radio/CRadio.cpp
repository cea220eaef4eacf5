// SPDX-License-Identifier: GPL-3.0-or-later
#include "radio/CRadio.h"

#include <algorithm>

#include "radio/Clip16.h"

// Renders a radio's sound block by block. The air's signals at the VFO, a band's off-frequency
// stations and the added sounds are summed as doubles, scaled, clipped to 16 bits, passed through
// the receiver stage and crossed with the monitor while keyed. The scratch buffers take their size
// from maxBlock here, and HearBand sizes its own from them, so a block must not be longer. Air,
// band and sounds are held by address and must outlive their use.
CRadio::CRadio(const CAir& air, double vfoHz, std::size_t maxBlock, double mixShare)
    : m_air(air),
      m_dVfoHz(vfoHz),
      m_dMixShare(mixShare),
      m_mix(maxBlock, 0.0),
      m_block(maxBlock, 0) {}

void CRadio::HearBand(const CAir& band, int transmitters) {
    m_pBand = &band;
    m_paths.resize(static_cast<std::size_t>(transmitters));
    m_pathIn.assign(m_mix.size(), 0.0);
    m_pathOut.assign(m_mix.size(), 0.0);
}

void CRadio::AddBand(double* mix, std::int64_t now, std::size_t n) {
    // An id needs both a station in the band and a path here: with 5 transmitters and 3 paths, ids
    // 0 to 2 are heard.
    const int count = std::min(m_pBand->Transmitters(), static_cast<int>(m_paths.size()));
    for (int id = 0; id < count; ++id) {
        SOffsetPath& path = m_paths[static_cast<std::size_t>(id)];
        const double df = m_pBand->Frequency(id) - m_dVfoHz;
        if (!m_pBand->On(id) || !path.receiver.Audible(df)) continue;
        // Another start means another transmission: the path is reset once for it, not at each
        // block.
        if (path.start != m_pBand->Start(id)) {
            path.receiver.Reset();
            path.start = m_pBand->Start(id);
        }
        if (df != path.receiver.Offset()) path.receiver.SetOffset(df);
        const std::int16_t* x = m_pBand->Sound(id, now);
        const double level = m_pBand->Level(id);
        for (std::size_t i = 0; i < n; ++i) m_pathIn[i] = level * x[i];
        path.receiver.ProcessBlock(m_pathIn.data(), m_pathOut.data(), static_cast<int>(n));
        for (std::size_t i = 0; i < n; ++i) mix[i] += m_pathOut[i];
    }
}

void CRadio::Key(std::int64_t start) {
    m_nKeyedAt = start;
    m_bKeyed = true;
}

void CRadio::Render(std::int64_t now, std::size_t n, ISampleSink& sink) {
    double* mix = m_mix.data();
    std::int16_t* out = m_block.data();
    std::fill(mix, mix + n, 0.0);
    m_air.AddTo(mix, now, n, m_dVfoHz);
    if (m_pBand) AddBand(mix, now, n);
    for (IBandSound* sound : m_sounds) sound->AddToMix(mix, now, n);
    for (std::size_t i = 0; i < n; ++i) out[i] = Clip16(mix[i] * m_dMixShare);
    for (IBandSound* sound : m_sounds) sound->AddToBlock(out, static_cast<int>(n));
    m_receiver.Process(out, n);
    // After Unkey the monitor is still mixed until its fade has run out.
    if (m_bKeyed || m_monitorFade.Fading(false)) {
        // The receiver is muted while he talks; the monitor lets him hear
        // himself. A message cut short fades out on the rest of it.
        const std::int64_t from = now - m_nKeyedAt;
        // With 1000 samples keyed at 5000, a block at 5800 has 200 left; from 6000 on there are
        // none and the monitor gets a null pointer.
        const std::int64_t left = static_cast<std::int64_t>(m_message.size()) - from;
        const std::size_t available = left > 0 ? static_cast<std::size_t>(left) : 0;
        m_monitorFade.Mix(out, n, available > 0 ? m_message.data() + from : nullptr, available,
                          m_dMonitorGain, m_bKeyed);
    }
    sink.Write(out, n);
}
