// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every key of every window, in one table: the Keys window shows it and the
// manual's KEYS section is checked against it, entry for entry.

#include <vector>

struct ProgramKey {
    const char* window;  // the manual's subsection: "Main window", "Contest window"
    const char* keys;    // as the manual heads its entry: "F6, F7, F8"
    const char* what;
};

const std::vector<ProgramKey>& ProgramKeys();
