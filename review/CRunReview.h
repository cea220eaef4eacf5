// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The review of the last run: every sound that began to play, recorded so it
// can be made again, and the run's mixed output, kept for hearing a call as
// it sat in the mix. Fed by the run watch on the dialog's thread.

#include <functional>

#include "engine/RunObserver.h"
#include "review/COutputKeeper.h"
#include "review/CRunRecord.h"

class CRunReview : public RunObserver {
public:
    explicit CRunReview(std::uint64_t samplesKept = COutputKeeper::kMaxSeconds *
                                                    COutputKeeper::kSampleRate);

    void OnRunStart(const RunStartInfo& info) override;
    void OnCallLogged(const PlayedCall& call) override;
    void OnCallBegun(const PlayedCall& call) override;
    void OnBurstBegun(const PlayedCall& burst) override;
    void OnBlockMixed(const std::int16_t* samples, int count) override;
    void OnRunStop() override;

    const CRunRecord& Record() const { return m_record; }
    const COutputKeeper& Output() const { return m_output; }
    bool Running() const { return m_bRunning; }
    // Called at the end of a run, once the record is complete.
    std::function<void()> m_onStop;

private:
    CRunRecord m_record;
    COutputKeeper m_output;
    bool m_bRunning = false;
};
