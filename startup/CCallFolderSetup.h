// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The first start of an installed program: the user's call folder is made,
// and while it holds no call file it is filled with sample calls, with a
// progress window. Failures are reported and the program starts all the same.

#include <string>

class CCallFolderRule;

class CCallFolderSetup {
public:
    // Makes the call folder of an installed program and fills it when it holds
    // no call file. Does nothing for a program run from its build tree.
    static void Prepare(const CCallFolderRule& rule);
    // Makes folder (ending with '/') and its parents. 1 on success; 0 with
    // error set.
    static int MakeFolder(const std::string& folder, std::string& error);
};
