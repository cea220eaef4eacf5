// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's string table: texts by number.

#include <string>

// The text with the given id, or "" when the table has none.
const char* LoadStringText(unsigned id);

// Copies at most size - 1 characters of the text into buffer; returns the
// number copied (0 for an unknown id).
int LoadStringA(unsigned id, char* buffer, int size);
