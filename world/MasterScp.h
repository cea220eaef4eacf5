// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The calls active in contests (MASTER.SCP): one call a line, "#" lines are
// comments. Lines that are not a call are skipped and counted.

#include <string>
#include <string_view>
#include <vector>

struct MasterScp {
    std::vector<std::string> calls;  // upper case, in the file's order, each once
    int skipped = 0;
};

MasterScp ParseMasterScp(std::string_view text);

// Letters and digits with at least one digit, parts joined by single "/", at
// most 20 characters, upper case.
bool IsWorldCall(std::string_view text);
