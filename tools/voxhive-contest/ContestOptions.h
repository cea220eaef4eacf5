// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// voxhive-contest's command line.

#include <string>
#include <vector>

#include "contest/ContestSettings.h"

struct ContestOptions {
    ContestSettings settings;
    std::string script;
    bool autoOperator = false;
    std::string output;
    std::string log;
    std::string timeline;
    std::string cabrillo;
    int progress = -1;  // -1: when standard error is a terminal
    bool help = false;
    bool version = false;
    bool listContests = false;
};

extern const char* const kContestUsage;

// "" when the arguments are good, else what is wrong.
std::string ParseContestOptions(const std::vector<std::string>& args, ContestOptions& options);
