// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/voxhive-calls/CCallsTool.h"

// Hands the command line to CCallsTool and returns its exit status.
int main(int argc, char** argv) {
    CCallsTool tool;
    return tool.Run(argc, argv);
}
