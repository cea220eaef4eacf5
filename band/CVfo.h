// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The operator's VFO on a band segment: fine and coarse steps, a jump to the
// next signal up or down, a typed frequency, and the run frequency kept so
// that he can tune away and come back to it. The passband is the receiver's
// (Hz above the dial frequency, upper sideband).

#include <cstdint>
#include <string>
#include <vector>

#include "band/BandSegment.h"
#include "band/FrequencyEntry.h"

class CVfo {
public:
    static constexpr int kFineStepHz = 50;
    static constexpr int kCoarseStepHz = 1000;

    explicit CVfo(const SBandSegment& segment);

    const SBandSegment& Segment() const { return m_segment; }
    std::int64_t Frequency() const { return m_nHz; }
    // Clamped to the segment; returns whether the frequency changed.
    bool SetFrequency(std::int64_t hz);
    // steps > 0 up, < 0 down.
    bool StepFine(int steps) { return SetFrequency(m_nHz + std::int64_t(steps) * m_nFineHz); }
    bool StepCoarse(int steps) { return SetFrequency(m_nHz + std::int64_t(steps) * m_nCoarseHz); }
    void SetSteps(int fineHz, int coarseHz);

    // What was typed into the call field when Enter was pressed: a frequency
    // inside the segment tunes there; one outside it is refused (error says
    // why), as is a mistyped one; a call is left alone (NotFrequency).
    EFrequencyEntry TuneTyped(const std::string& typed, std::string& error);
    int FineStepHz() const { return m_nFineHz; }
    int CoarseStepHz() const { return m_nCoarseHz; }

    // Tunes to the nearest of signalsHz strictly above (up) or below the VFO by
    // more than half a fine step; false, and no change, when there is none.
    bool JumpToSignal(const std::vector<std::int64_t>& signalsHz, bool up);

    // The run frequency: kept where the operator calls CQ.
    void HoldRunFrequency() { m_nRunHz = m_nHz, m_bHasRun = true; }
    void HoldRunFrequency(std::int64_t hz);
    void ForgetRunFrequency() { m_bHasRun = false; }
    bool HasRunFrequency() const { return m_bHasRun; }
    std::int64_t RunFrequency() const { return m_nRunHz; }
    bool OnRunFrequency() const { return m_bHasRun && m_nHz == m_nRunHz; }
    // Back to the run frequency; false without one.
    bool ReturnToRun();

    void SetPassband(int lowHz, int highHz);
    int PassbandLowHz() const { return m_nLowHz; }
    int PassbandHighHz() const { return m_nHighHz; }

private:
    SBandSegment m_segment;
    std::int64_t m_nHz;
    std::int64_t m_nRunHz;
    bool m_bHasRun = false;
    int m_nFineHz = kFineStepHz;
    int m_nCoarseHz = kCoarseStepHz;
    int m_nLowHz = 300;
    int m_nHighHz = 2700;
};
