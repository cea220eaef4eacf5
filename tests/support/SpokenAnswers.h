// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Spoken answers for the recogniser's tests and benchmark: a text said by an
// espeak-ng or flite voice, at 16 kHz, between stretches of a microphone's
// noise floor as when a push-to-talk key is held.

#include <cstdint>
#include <string>
#include <vector>

struct AnswerVoice {
    bool bFlite = false;
    std::string name;     // espeak-ng accent ("gmw/en-US") or flite voice ("kal16")
    std::string variant;  // espeak-ng variant ("m3") or empty
    int nRate = 100;      // espeak-ng words per minute; flite percent of speed
    int nPitch = 50;      // espeak-ng 0..100; flite percent of pitch

    std::string Label() const;
};

class SpokenAnswers {
public:
    // Opens both synthesisers. 1 on success; 0 with error set.
    int Open(std::string& error);
    // The text said by the voice, 16 kHz mono, levelled to a peak near -6
    // dBFS, with about 0.3 s of noise floor (-60 dBFS) before and after; the
    // seed picks the noise and the voices' own jitter.
    int Say(const std::string& text, const AnswerVoice& voice, unsigned seed,
            std::vector<std::int16_t>& samples, std::string& error);

private:
    bool m_bOpen = false;
};

// The words of a text, split at spaces.
std::vector<std::string> SplitWords(const std::string& text);

// The words an operator says for an exchange: "kilo one ... five nine zero one two".
std::string ExchangeText(const std::string& call, const std::string& serial);
