// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Makes a recorded sound again, sample for sample as its producer made it:
// the call file read again (or the burst's tone from its hops), the filter
// and shifter histories rebuilt by processing the same producer's sounds
// before it again, then the same processing from the recorded clock value and
// character.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "dsp/CBandPassFilter.h"
#include "dsp/CCallProcessor.h"
#include "dsp/CSsbShifter.h"
#include "review/CRunRecord.h"

// Reads a call file's samples as the producers read them; false when it
// cannot be read.
using CallLoader = std::function<bool(const std::string& path, std::vector<std::int16_t>& samples)>;

class CSoundRegenerator {
public:
    explicit CSoundRegenerator(CallLoader loader);

    int IsReady() const {
        return m_filter.IsReady() && m_shifter.IsReady() && m_processor.IsReady();
    }

    // 1 with the slot's samples of run.Sounds()[index] in out; 0 with the
    // reason in error (a call file gone or changed since the run, an earlier
    // sound of the station missing from the record).
    int Regenerate(const CRunRecord& run, size_t index, std::vector<std::int16_t>& out,
                   std::string& error);

private:
    // The sound's input before the effects, into the processor.
    int LoadInput(const RunSetup& setup, const ReviewedSound& sound, std::string& error);
    // Processes the sound as its producer did, from the filter's and the
    // shifter's state as it stands, into out.
    int Process(const RunSetup& setup, const ReviewedSound& sound, std::vector<std::int16_t>& out,
                std::string& error);

    CallLoader m_loader;
    CBandPassFilter m_filter;
    CSsbShifter m_shifter;
    CCallProcessor m_processor;
    std::vector<std::int16_t> m_discarded;
    std::vector<std::int16_t> m_samples;
    std::vector<int> m_hops;
};
