// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A frequency typed into the call field, as loggers take it: kHz, with an
// optional fraction ("14205", "14205.5", "7050"), or MHz when the number is
// below 100 and has a point ("14.205"). Anything with a letter or a slash is
// a call, not a frequency.

#include <cstdint>
#include <string>

enum class EFrequencyEntry {
    NotFrequency,  // a call or nothing: leave it to the call field
    Frequency,     // hz is set
    Refused,       // looks like a frequency but is not one; error says why
};

EFrequencyEntry ParseTypedFrequency(const std::string& text, std::int64_t& hz, std::string& error);
