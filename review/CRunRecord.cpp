// SPDX-License-Identifier: GPL-3.0-or-later
#include "review/CRunRecord.h"

// Collects one run's sounds in the order they begin and looks them up by index or number. Start
// empties the record; AddCall and AddBurst then append, with bursts holding number 0 until
// NumberBursts runs. Indexes stay good until Start or KeepBefore removes sounds.
void CRunRecord::Start(const RunSetup& setup) {
    m_setup = setup;
    m_sounds.clear();
    m_nLastCall = 0;
}

void CRunRecord::AddCall(int number, const std::string& name, std::uint64_t startSample,
                         const SoundRecord& sound) {
    m_sounds.push_back({number, name, startSample, sound});
    NoteCallNumber(number);
}

void CRunRecord::AddBurst(std::uint64_t startSample, const SoundRecord& sound) {
    m_sounds.push_back({0, "NOISE", startSample, sound});
}

void CRunRecord::NoteCallNumber(int number) {
    if (number > m_nLastCall) m_nLastCall = number;
}

// After a last call of 12 the bursts become 13, 14 and so on. m_nLastCall itself is not changed,
// so running this twice gives the same numbers.
void CRunRecord::NumberBursts() {
    int next = m_nLastCall;
    for (ReviewedSound& s : m_sounds)
        if (s.sound.bNoise) s.nNumber = ++next;
}

void CRunRecord::KeepBefore(std::uint64_t sample) {
    std::erase_if(m_sounds, [&](const ReviewedSound& s) { return s.nStartSample >= sample; });
}

int CRunRecord::Previous(size_t index) const {
    const SoundRecord& sound = m_sounds[index].sound;
    if (sound.nSequence == 0) return -1;
    // A producer's sounds begin to play in the order it made them.
    for (size_t i = index; i-- > 0;) {
        const SoundRecord& s = m_sounds[i].sound;
        if (s.nSlot != sound.nSlot || s.bNoise != sound.bNoise) continue;
        // The nearest earlier sound of the same slot and kind decides: if it has sequence 5 and
        // this one 7, the sound between was not recorded and the answer is -2.
        return s.nSequence == sound.nSequence - 1 ? static_cast<int>(i) : -2;
    }
    return -2;
}

int CRunRecord::Find(int number) const {
    for (size_t i = 0; i < m_sounds.size(); ++i)
        if (m_sounds[i].nNumber == number) return static_cast<int>(i);
    return -1;
}
