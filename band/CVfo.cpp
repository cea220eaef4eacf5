// SPDX-License-Identifier: GPL-3.0-or-later
#include "band/CVfo.h"

// Keeps one dial frequency inside a band segment and moves it for the operator. Plain tuning and
// steps are clamped by SetFrequency, while a typed frequency outside the segment is refused and a
// jump passes over signals outside it. It starts mid-segment, with no run frequency held.
CVfo::CVfo(const SBandSegment& segment)
    : m_segment(segment), m_nHz(segment.fromHz + segment.WidthHz() / 2), m_nRunHz(m_nHz) {}

bool CVfo::SetFrequency(std::int64_t hz) {
    const std::int64_t clamped = m_segment.Clamp(hz);
    // Compared after clamping, so a step up from the top edge reports no change.
    if (clamped == m_nHz) return false;
    m_nHz = clamped;
    return true;
}

void CVfo::SetSteps(int fineHz, int coarseHz) {
    if (fineHz > 0) m_nFineHz = fineHz;
    if (coarseHz > 0) m_nCoarseHz = coarseHz;
}

EFrequencyEntry CVfo::TuneTyped(const std::string& typed, std::string& error) {
    std::int64_t hz = 0;
    const EFrequencyEntry kind = ParseTypedFrequency(typed, hz, error);
    if (kind != EFrequencyEntry::Frequency) return kind;
    if (!m_segment.Contains(hz)) {
        error = "\"" + typed + "\" is outside the band, " +
                std::to_string(m_segment.fromHz / 1000) + " to " +
                std::to_string(m_segment.toHz / 1000) + " kHz";
        return EFrequencyEntry::Refused;
    }
    m_nHz = hz;
    return kind;
}

bool CVfo::JumpToSignal(const std::vector<std::int64_t>& signalsHz, bool up) {
    // With the 50 Hz step the margin is 25: going up from 14205000, 14205025 is passed over and
    // 14205026 taken.
    const std::int64_t margin = m_nFineHz / 2;
    bool found = false;
    std::int64_t best = 0;
    for (const std::int64_t hz : signalsHz) {
        if (!m_segment.Contains(hz)) continue;
        const bool beyond = up ? hz > m_nHz + margin : hz < m_nHz - margin;
        if (!beyond) continue;
        if (!found || (up ? hz < best : hz > best)) best = hz, found = true;
    }
    if (!found) return false;
    m_nHz = best;
    return true;
}

void CVfo::HoldRunFrequency(std::int64_t hz) {
    m_nRunHz = m_segment.Clamp(hz);
    m_bHasRun = true;
}

bool CVfo::ReturnToRun() {
    if (!m_bHasRun) return false;
    m_nHz = m_nRunHz;
    return true;
}

void CVfo::SetPassband(int lowHz, int highHz) {
    // A bad pair is dropped whole, so low stays below high.
    if (lowHz < 0 || highHz <= lowHz) return;
    m_nLowHz = lowHz;
    m_nHighHz = highHz;
}
