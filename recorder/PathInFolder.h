// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a call file named without regard to case lies in its folder.

#include <string>

// The path of name in folder (which ends in a slash, or is empty for the
// current folder). A file that differs only in capitals is the one meant;
// with none, the name itself.
std::string PathInFolder(const std::string& folder, const std::string& name);
