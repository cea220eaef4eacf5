// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The operator's actions as a script: one a line, "SECONDS ACTION [ARGS]",
// seconds from the session's start (decimals allowed, in order), "#"
// comments. Actions: cq; call TEXT; exch TEXT; tu; agn; mycall; qsob4;
// qrz; own F9 (to F12); log CALL RST NR; end; say FILE (a recording of the
// operator's in the talk folder, recognised as he said it).

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "contest/ContestAction.h"

struct TimedAction {
    std::int64_t atSample = 0;
    ContestAction action;
};

// 1 with actions filled; 0 with error "line N: why" (actions untouched).
// fieldsLogged: the contest logs more than the report and serial, and
// "log CALL FIELD..." takes its fields as typed.
int ParseContestScript(std::istream& in, std::vector<TimedAction>& actions, std::string& error,
                       bool fieldsLogged = false);

// The script at path, read as a file of the user's (a regular file, at most
// 4 MB): 1 with actions filled; 0 with error "PATH: why".
int ReadContestScript(const std::string& path, std::vector<TimedAction>& actions,
                      std::string& error, bool fieldsLogged = false);
