// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a screen reader should say for a value: units in words, signs as
// words ("plus 300 hertz"), so that a synthesiser does not read "+300 Hz" as
// letters. Standard library only.

#include <string>
#include <string_view>

// A quantity in words: "plus 300 hertz", "minus 6 decibels", "0 hertz",
// "4". A sign is spoken only when signedValue is set and the value is not 0.
// Units known: "Hz", "dB", "s", "%"; any other unit is kept as it is.
std::string SpokenQuantity(int value, std::string_view unit, bool signedValue = false);

// A control's name with its value: "RIT plus 300 hertz", "Stations 4".
std::string NameWithValue(std::string_view name, int value, std::string_view unit,
                          bool signedValue = false);

// A unit as spoken ("Hz" -> "hertz").
std::string SpokenUnit(std::string_view unit, int value);
