// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every sound of a run that began to play, in the order they began, with what
// the run shared: the call folder, the SSB option, the noise level and the
// mixer's divisor. Enough to hear any of them again, alone.

#include <cstdint>
#include <string>
#include <vector>

#include "review/SoundRecord.h"

struct RunSetup {
    std::string strCallFolder;  // ending with its separator
    int nStations = 0;
    int bSsb = 1, bQsb = 1, bDrift = 1, bNoise = 0, bLoop = 1, bLog = 1;
    double dNoiseLevel = 20000;
    int nDivisor = 1;
};

struct ReviewedSound {
    // The log's number of a call; bursts are numbered on from the calls.
    int nNumber = 0;
    std::string strName;  // the call as the log shows it; "NOISE" for a burst
    // The output sample, from the run's first mixed block, of its first sample.
    std::uint64_t nStartSample = 0;
    SoundRecord sound;
};

class CRunRecord {
public:
    void Start(const RunSetup& setup);
    const RunSetup& Setup() const { return m_setup; }

    // A call that began to play, with its number in the log.
    void AddCall(int number, const std::string& name, std::uint64_t startSample,
                 const SoundRecord& sound);
    // A noise burst that began to play.
    void AddBurst(std::uint64_t startSample, const SoundRecord& sound);
    // The highest call number the run gave out; bursts take the numbers after it.
    void NoteCallNumber(int number);
    // Numbers the bursts after the calls, in the order they began.
    void NumberBursts();
    // Forgets the sounds that began at or after this output sample.
    void KeepBefore(std::uint64_t sample);

    const std::vector<ReviewedSound>& Sounds() const { return m_sounds; }
    bool Empty() const { return m_sounds.empty(); }
    // The index of the same producer's sound made just before sounds[index],
    // -1 when it was the producer's first; -2 when that one is not recorded.
    int Previous(size_t index) const;
    // The index of the sound with this number, -1 when none.
    int Find(int number) const;

private:
    RunSetup m_setup;
    std::vector<ReviewedSound> m_sounds;
    int m_nLastCall = 0;
};
