// SPDX-License-Identifier: GPL-3.0-or-later
#include "recognition/CVoiceEnrolment.h"

#include <cstdio>
#include <cstdlib>
#include <random>

#include "recognition/PhoneticWords.h"

namespace {

// Prefixes of the several continents, so that each letter and digit is said
// in more than one place of a call.
const char* const kPrefixes[] = {"K",  "W",  "N",  "KB", "WA", "DL", "G",  "F",  "I",  "EA",
                                 "ON", "PA", "SP", "OK", "JA", "VE", "UA", "9A", "S5", "OH",
                                 "SM", "LY", "YO", "HA", "VK", "ZL", "LU", "PY", "ZS", "4X"};

}  // namespace

// Draws the prompts and makes one empty recording for each; the same index joins the two lists
// from then on.
CVoiceEnrolment::CVoiceEnrolment(unsigned seed, AdapterSettings settings)
    : m_adapter(std::move(settings)) {
    std::mt19937 r(seed);
    // The standard fixes the numbers mt19937 gives but not those of its distributions, so the
    // plain remainder keeps a seed's list the same with every library. Adding or moving a draw
    // changes the lists.
    const auto pick = [&](std::size_t n) { return static_cast<unsigned>(r() % n); };
    for (int i = 0; i < kPrompts; ++i) {
        EnrolmentPrompt p;
        p.call = kPrefixes[pick(std::size(kPrefixes))];
        p.call += static_cast<char>('0' + pick(10));
        const unsigned letters = 1 + pick(3);
        for (unsigned k = 0; k < letters; ++k) p.call += static_cast<char>('A' + pick(26));
        char serial[8];
        // Draws 1 to 999, padded with zeros: 12 gives "012", read below as "zero one two".
        std::snprintf(serial, sizeof serial, "%03u", 1 + pick(999));
        p.serial = serial;
        for (const std::string& w : CallWords(p.call)) p.text += w + " ";
        p.text += "five nine";
        for (char c : p.serial) p.text += " " + SymbolWord(c);
        m_prompts.push_back(std::move(p));
    }
    m_recordings.resize(m_prompts.size());
}

void CVoiceEnrolment::Record(std::size_t i, std::vector<std::int16_t> samples) {
    // An index past the end is ignored. Empty samples make the prompt count as not recorded again.
    if (i < m_recordings.size()) m_recordings[i] = std::move(samples);
}

std::size_t CVoiceEnrolment::NextPrompt() const {
    for (std::size_t i = 0; i < m_recordings.size(); ++i)
        if (m_recordings[i].empty()) return i;
    return m_recordings.size();
}

bool CVoiceEnrolment::IsComplete() const { return NextPrompt() == m_recordings.size(); }

int CVoiceEnrolment::Adapt(std::string& error, const std::string& target) const {
    if (!IsComplete()) {
        // Prompts are counted from 1 for the operator.
        error = "Prompt " + std::to_string(NextPrompt() + 1) + " is not recorded yet";
        return 0;
    }
    std::vector<EnrolmentRecording> recordings;
    // The samples are copied, so the enrolment keeps them and Adapt can be called again.
    for (std::size_t i = 0; i < m_prompts.size(); ++i)
        recordings.push_back({m_recordings[i], m_prompts[i].text});
    return m_adapter.Adapt(recordings, target, error);
}

std::string CVoiceEnrolment::AdaptedModelPath() {
    std::string base;
    const char* data = std::getenv("XDG_DATA_HOME");
    // A relative folder is not meant for us to use.
    if (data && data[0] == '/') {
        base = data;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home ? home : "") + "/.local/share";
    }
    return base + "/voxhive/voice/model";
}
