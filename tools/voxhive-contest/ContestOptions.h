// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// voxhive-contest's command line.

#include <string>
#include <vector>

#include "contest/ContestSettings.h"

struct ContestOptions {
    ContestSettings settings;
    std::string script;
    std::string talk;  // the folder of the recordings a script says
    bool autoOperator = false;
    std::string output;
    std::string log;
    std::string timeline;
    std::string cabrillo;
    std::string adif;
    int progress = -1;  // -1: when standard error is a terminal
    // The session's start for the Cabrillo file's times (seconds since 1970,
    // UTC); -1 for now.
    long long start = -1;
    bool help = false;
    bool version = false;
    bool listContests = false;
};

extern const char* const kContestUsage;

// "YYYY-MM-DDTHH:MMZ" as seconds since 1970 (UTC); false for anything else.
bool ParseContestStart(const std::string& text, long long& seconds);

// "" when the arguments are good, else what is wrong.
std::string ParseContestOptions(const std::vector<std::string>& args, ContestOptions& options);
