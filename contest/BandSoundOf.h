// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A band condition that adds its sound to each block (the station nearby,
// static crashes) as a sound the radio hears.

#include <cstdint>

#include "radio/IBandSound.h"

template <class Condition>
class BandSoundOf : public IBandSound {
public:
    explicit BandSoundOf(Condition& condition) : m_condition(condition) {}
    void AddToBlock(std::int16_t* block, int n) override { m_condition.AddTo(block, n); }

private:
    Condition& m_condition;
};
