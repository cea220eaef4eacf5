// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The words letters and digits are said as on the air: the phonetic alphabet
// and the digits, in lower case as a dictionary writes them.

#include <string>

// "alpha".."zulu" for a letter of either case, "zero".."nine" for a digit;
// empty for anything else.
std::string PhoneticWord(char symbol);
