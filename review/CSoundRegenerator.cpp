// SPDX-License-Identifier: GPL-3.0-or-later
#include "review/CSoundRegenerator.h"

#include <algorithm>

#include "dsp/NoiseTone.h"
#include "engine/StationSlot.h"

namespace {
// The inputs a sound's first output depends on from before it: the filter's
// window, then the shifter's window of filtered samples.
constexpr int kHistoryInputs = CBandPassFilter::kHistorySamples + CSsbShifter::kHistorySamples;
}  // namespace

CSoundRegenerator::CSoundRegenerator(CallLoader loader)
    : m_loader(std::move(loader)), m_processor(kSlotBufferSamples) {}

int CSoundRegenerator::LoadInput(const RunSetup& setup, const ReviewedSound& reviewed,
                                 std::string& error) {
    const SoundRecord& sound = reviewed.sound;
    double* x = m_processor.Input();
    if (sound.nSamples < 0 || sound.nSamples > kSlotBufferSamples) {
        error = "the record of sound " + std::to_string(reviewed.nNumber) + " is damaged";
        return 0;
    }
    if (sound.bNoise) {
        if (sound.hops.size() * kNoiseHopSamples < static_cast<size_t>(sound.nSamples)) {
            error = "the record of noise burst " + std::to_string(reviewed.nNumber) + " is short";
            return 0;
        }
        m_hops.assign(sound.hops.begin(), sound.hops.end());
        NoiseTone(m_hops.data(), setup.dNoiseLevel, x, 0, sound.nSamples);
        return 1;
    }
    const std::string path = setup.strCallFolder + sound.strFile;
    if (!m_loader(path, m_samples)) {
        error = "the call file " + path + " can no longer be read";
        return 0;
    }
    if (static_cast<int>(m_samples.size()) != sound.nSamples ||
        HashSamples(m_samples.data(), sound.nSamples) != sound.nContentHash) {
        error = "the call file " + path + " has changed since the run";
        return 0;
    }
    std::copy(m_samples.begin(), m_samples.end(), x);
    return 1;
}

int CSoundRegenerator::Process(const RunSetup& setup, const ReviewedSound& reviewed,
                               std::vector<std::int16_t>& out, std::string& error) {
    const SoundRecord& sound = reviewed.sound;
    if (!LoadInput(setup, reviewed, error)) return 0;
    m_shifter.RestoreCharacter(sound.dOffset, sound.dDrift, sound.dFadeDepth, sound.dFadePhase,
                               sound.dFadeRate);
    out.resize(static_cast<size_t>(sound.nSamples));
    if (!sound.bNoise && !setup.bSsb) {
        m_processor.BeginFadeOnly(m_shifter, out.data(), sound.nSamples, sound.nClock);
    } else {
        m_processor.BeginSsb(m_filter, m_shifter, out.data(), sound.nSamples, sound.nClock);
    }
    m_processor.Finish();
    return 1;
}

int CSoundRegenerator::Regenerate(const CRunRecord& run, size_t index,
                                  std::vector<std::int16_t>& out, std::string& error) {
    if (!IsReady()) {
        error = "out of memory";
        return 0;
    }
    const RunSetup& setup = run.Setup();
    const ReviewedSound& reviewed = run.Sounds().at(index);
    m_filter.Reset();
    m_shifter.Reset();
    // Without SSB nothing carries over from one call to the next.
    if (!reviewed.sound.bNoise && !setup.bSsb) return Process(setup, reviewed, out, error);

    // The producer's earlier sounds, newest first, until their inputs cover
    // both histories or reach the producer's start, where both were zero.
    std::vector<size_t> chain;
    int covered = 0;
    for (int i = run.Previous(index); covered < kHistoryInputs; i = run.Previous(i)) {
        if (i == -1) break;
        if (i == -2) {
            error = "an earlier sound of the same station is missing from the record";
            return 0;
        }
        chain.push_back(static_cast<size_t>(i));
        covered += run.Sounds()[i].sound.nSamples;
    }
    // Processed again from zeros: where the chain was cut, the samples the
    // zeros reach have left both histories by the time the sound begins.
    for (size_t k = chain.size(); k-- > 0;)
        if (!Process(setup, run.Sounds()[chain[k]], m_discarded, error)) return 0;
    return Process(setup, reviewed, out, error);
}
