// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Names that come from outside the program (a file's name, a row of a table
// beside the calls, an option) are data: these tell whether one may be used
// as what it claims to be before it reaches a library that would take it as
// a path, or a text that could split a row or act on a terminal.

#include <string_view>

// Whether bytes are well-formed UTF-8 (no overlong form, no surrogate).
bool IsUtf8Text(std::string_view text);

// Whether text holds a control character (C0, DEL or C1).
bool HasControlCharacter(std::string_view text);

// The most characters of a voice's name, "ACCENT+VARIANT" included: the
// engines copy a name into buffers of their own not much longer.
constexpr std::size_t kMaxVoiceNameLength = 40;

// Whether name can be a voice's name as an engine's list spells it: letters,
// digits, "-", "_", "+" and "/" between parts, at most kMaxVoiceNameLength;
// never a path (no leading "/", no empty, "." or ".." part).
bool IsVoiceNameText(std::string_view name);
