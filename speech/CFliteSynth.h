// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Text-to-speech into memory with libflite and the voices Debian ships with it
// (kal, kal16, awb, rms, slt). flite keeps its voices for the whole process;
// each synthesis runs on the calling thread.

#include <string>
#include <vector>

class CFliteSynth {
public:
    struct Voice {
        std::string name;  // one of Voices()
        int nSpeed = 100;  // percent of the voice's own speed
        int nPitch = 100;  // percent of the voice's own pitch
    };

    // Starts flite and registers its voices. 1 on success; 0 with error set.
    int Open(std::string& error);

    // The voices, in a fixed order (a seed relies on it), and those of them
    // that speak with a woman's voice.
    static const std::vector<std::string>& Voices();
    static bool IsFemale(const std::string& name);

    // Speaks text; randomSeed seeds the voice's own excitation noise. 1 with
    // samples (mono, 16-bit) and their rate on success; 0 with error set and
    // both untouched.
    int Speak(const std::string& text, const Voice& voice, unsigned randomSeed,
              std::vector<short>& samples, int& sampleRate, std::string& error);

private:
    std::vector<void*> m_voices;  // cst_voice*, in the order of Voices()
};
