// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lines of a played file (as voxhive-render prints its log, or bare calls)
// and of a copied file (one entry a line), read as text files are: a UTF-8
// byte-order mark at the start is no text, and LF, CR LF and a lone CR each
// end a line.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// "     1  K1ABC" gives K1ABC, and so does a bare "K1ABC"; a blank line nothing.
std::string PlayedCallOfLine(std::string_view line);
// Calls f with each line and its number (from 1), without its line end.
void ForEachLine(std::string_view text, const std::function<void(std::string_view, size_t)>& f);
std::vector<std::string> SplitLines(std::string_view text);
