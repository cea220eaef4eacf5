// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The prefix of a call as CQ WPX counts it.

#include <string>

// The call's prefix for the multiplier ("K1ABC" K1, "PA/N8BJQ" PA0); "" for
// a text that has none.
std::string CallPrefix(const std::string& call);
