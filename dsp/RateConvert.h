// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Converts a whole sound from one sample rate to another at once (for sounds
// made ahead, such as synthesised speech, never on the audio thread): a
// windowed-sinc interpolator whose low-pass sits below the lower of the two
// Nyquist frequencies, so that nothing above the new one folds back.

#include <cstddef>
#include <vector>

// count samples at inRate, full scale 32768, to outRate as floats of full
// scale 1. Empty when either rate is not positive or there is nothing to convert.
std::vector<float> ConvertRate(const short* in, std::size_t count, int inRate, int outRate);
