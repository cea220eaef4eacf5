// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How calls and numbers are said on the air: a call in the phonetic alphabet
// ("Delta Lima Two Alpha Bravo Charlie portable"), a number digit by digit.

#include <string>

// call: upper-case letters, digits and "/" between parts. A last part P, M,
// MM or AM is said as a word; other parts after a "/" are said after
// "stroke". Characters other than letters and digits are left out.
std::string SpellCallSign(const std::string& call);

// Each digit as its word in lower case, at least minDigits of them with
// leading zeros ("zero one four" for 14 and 3).
std::string SayDigits(int number, int minDigits);
