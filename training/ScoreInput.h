// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lines of a played file (as voxhive-render prints its log, or bare calls)
// and of a copied file (one entry a line).

#include <string>
#include <vector>

// "     1  K1ABC" gives K1ABC, and so does a bare "K1ABC"; a blank line nothing.
std::string PlayedCallOfLine(const std::string& line);
std::vector<std::string> SplitLines(const std::string& text);
// Reads a whole file; false when it cannot be opened or read.
bool ReadTextFile(const std::string& path, std::string& text);
