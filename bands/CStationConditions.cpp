// SPDX-License-Identifier: GPL-3.0-or-later
#include "bands/CStationConditions.h"

#include "bands/BandStreams.h"

// Shapes one station's calls in place, a stretch at a time. BeginCall takes the buffer and makes
// the call's draws; ProcessTo then moves m_nDone forward, by gain alone or through the flutter,
// whose reading place m_nFed runs ahead. The buffer must stay valid until the call is done.
CStationConditions::CStationConditions(const BandSettings& settings, std::uint64_t seed, int slot)
    : m_flutterSetting(settings.flutter) {
    if (settings.flutter != BandSettings::Flutter::kNone)
        m_flutter = std::make_unique<CRayleighFlutter>(seed, kFlutterStream + slot);
    if (settings.strengthsDb > 0)
        m_strength =
            std::make_unique<CStationStrength>(seed, kStrengthStream + slot, settings.strengthsDb);
}

void CStationConditions::BeginCall(std::int16_t* samples, int count) {
    m_pSamples = samples;
    m_nCount = count;
    m_nDone = 0;
    m_nFed = 0;
    m_bFlutterCall = false;
    if (m_flutter) {
        CBandRandom& random = m_flutter->Random();
        // Share and spread are both drawn before the choice, so a call that does not flutter uses
        // up these two draws just as one that does.
        const double share = random.Uniform();
        const double spread =
            random.Uniform(CRayleighFlutter::kShortestSpread, CRayleighFlutter::kLongestSpread);
        m_bFlutterCall =
            m_flutterSetting == BandSettings::Flutter::kAll || share < BandSettings::kFewShare;
        if (m_bFlutterCall) m_flutter->Begin(spread);
    }
    m_dGain = 1;
    if (m_strength) {
        m_strength->Draw();
        m_dGain = m_strength->Gain();
    }
}

void CStationConditions::ProcessTo(int end) {
    if (end > m_nCount) end = m_nCount;
    if (!m_bFlutterCall) {
        if (m_dGain != 1) {
            for (int i = m_nDone; i < end; ++i)
                m_pSamples[i] = static_cast<std::int16_t>(m_pSamples[i] * m_dGain);
        }
        if (end > m_nDone) m_nDone = end;
        return;
    }
    // The flutter's output lags its input by its delay: each sample is made
    // once the one kDelay after it has gone in (silence after the call).
    constexpr int kDelay = CRayleighFlutter::kDelay;
    // Each input is read before its place is overwritten. Reaching 64 from the start takes 64 +
    // kDelay steps, so samples up to kDelay past end must already be in the buffer.
    while (m_nDone < end) {
        const double x = m_nFed < m_nCount ? m_pSamples[m_nFed] : 0.0;
        const double y = m_flutter->Step(x) * m_dGain;
        if (++m_nFed > kDelay) {
            m_pSamples[m_nDone++] =
                static_cast<std::int16_t>(y > 32767 ? 32767 : (y < -32768 ? -32768 : y));
        }
    }
}
