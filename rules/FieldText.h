// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One exchange field as text: whether a value can be one ("59", "14", "OH",
// "KW", "2A"), and how it is said on the air ("five nine", "Ohio",
// "kilowatt", "two alpha").

#include <string>

#include "world/Exchange.h"

// Why value cannot be the field ("" when it can). Checks the form only
// (a zone's range, a section's list); a contest narrows it further.
std::string FieldValueProblem(ExchangeField field, const std::string& value);

// A value as a message quotes it: in double quotes, control characters
// shown as "?", at most 40 characters.
std::string Quoted(const std::string& value);

// What is said for the field's value, for speech synthesis.
std::string SpeakField(ExchangeField field, const std::string& value);

// A whole number in words: 5 "five", 100 "one hundred", 1500 "fifteen hundred".
std::string NumberWords(int number);

// "cq zone", "state or province"...: the field as the operator knows it.
const char* FieldTitle(ExchangeField field);
