// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/CPileupEngine.h"

#include <cstdio>
#include <cstdlib>

#include "dsp/Random.h"
#include "library/CallList.h"

// Holds what a pileup run needs around its producers: the seed, a zeroed sample buffer for each
// slot, the call file pattern and a log under its own mutex. The engine is registered as the
// source of character options from here until its destructor.
CPileupEngine::CPileupEngine() { SetCharacterOptions(this); }

CPileupEngine::~CPileupEngine() {
    if (m_bRunning) StopPileup();
    // Producers must have ended before the slot buffers they use are freed.
    WaitForProducers();
    FreeSlotBuffers();
    // An engine registered later keeps its place.
    if (GetCharacterOptions() == this) SetCharacterOptions(nullptr);
}

void CPileupEngine::PrepareEngine() {
    if (m_seedOverride) {
        SeedRandom(*m_seedOverride);
    } else {
        SeedRandom();
    }
    for (StationSlot& slot : m_slots) {
        if (!slot.pSamples)
            slot.pSamples = static_cast<std::int16_t*>(std::calloc(1, kSlotBufferBytes));
    }
    if (m_callFolderOverride.empty()) {
        if (!BuildCallPattern(m_szCallPattern)) m_szCallPattern[0] = '\0';
    } else {
        std::string folder = m_callFolderOverride;
        if (folder.back() != '/') folder += '/';
        std::snprintf(m_szCallPattern, sizeof m_szCallPattern, "%s*.wav", folder.c_str());
    }
}

void CPileupEngine::FreeSlotBuffers() {
    for (StationSlot& slot : m_slots) {
        std::free(slot.pSamples);
        slot.pSamples = nullptr;
    }
}

void CPileupEngine::AddLogLine(const std::string& line, int run) {
    std::lock_guard<std::mutex> lock(m_logMutex);
    // A producer still finishing after a stop carries the old run's number, so its line is
    // dropped.
    if (run == m_nRunId.load()) m_log.push_back(line);
}

std::vector<std::string> CPileupEngine::LoggedCalls() const {
    std::lock_guard<std::mutex> lock(m_logMutex);
    return m_log;
}
