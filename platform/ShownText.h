// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Text read from a file, made fit to be shown in a message box, a label or
// on a terminal: every control character (NUL included, and the C1 controls)
// is written out as an escape (\0, \t, \n, \r, \x1b, \u009b), so it can
// neither cut the text short nor act on the terminal, and a text longer than
// maxChars characters is cut there and ends in "...".

#include <cstddef>
#include <string>
#include <string_view>

constexpr size_t kShownTextWhole = static_cast<size_t>(-1);

std::string ShownText(std::string_view text, size_t maxChars = kShownTextWhole);
