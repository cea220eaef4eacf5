// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Text-to-speech into memory with espeak-ng, synthesising synchronously on the
// calling thread. espeak-ng keeps one state per process, so there is at most
// one open synthesiser at a time.

#include <set>
#include <string>
#include <vector>

class CSpeechSynth {
public:
    struct Voice {
        std::string accent;   // an English voice, such as "gmw/en-US"
        std::string variant;  // a voice variant such as "m3", or "" for none
        int nRate = 175;      // words per minute
        int nPitch = 50;      // 0..100, 50 normal
        int nRange = 50;      // pitch range 0..100, 50 normal
    };

    CSpeechSynth() = default;
    ~CSpeechSynth();
    CSpeechSynth(const CSpeechSynth&) = delete;
    CSpeechSynth& operator=(const CSpeechSynth&) = delete;

    // Starts espeak-ng and finds which of the wanted accents and variants are
    // installed. 1 on success; 0 with error set.
    int Open(std::string& error);

    // Installed accents and variants, in a fixed order (a seed relies on it).
    const std::vector<std::string>& Accents() const { return m_accents; }
    const std::vector<std::string>& MaleVariants() const { return m_maleVariants; }
    const std::vector<std::string>& FemaleVariants() const { return m_femaleVariants; }
    int SampleRate() const { return m_nSampleRate; }
    // Every voice and variant espeak-ng lists ("gmw/de", "!v/m3", "mb/mb-de1").
    const std::set<std::string>& Installed() const { return m_installed; }

    // Speaks text with the voice; randomSeed seeds espeak-ng's own jitter. 1
    // with samples (mono, 16-bit, SampleRate()) on success; 0 with error set
    // and samples untouched.
    int Speak(const std::string& text, const Voice& voice, unsigned randomSeed,
              std::vector<short>& samples, std::string& error);

private:
    int m_nSampleRate = 0;
    std::vector<std::string> m_accents;
    std::vector<std::string> m_maleVariants;
    std::vector<std::string> m_femaleVariants;
    // Every voice and variant espeak-ng lists: the only names it is given.
    std::set<std::string> m_installed;
    std::set<std::string> m_installedVariants;
};
