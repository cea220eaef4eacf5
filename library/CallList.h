// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The call folder and the name most recently handed out from the call list.
// The list itself and its operations are members of CTrainerDlg.

#include <cstddef>

// Call file names are at most 127 characters; longer ones are never listed.
constexpr size_t kMaxCallName = 128;
constexpr size_t kMaxPath = 260;

// The name NextCallFile handed out last; valid while the loader lock is held.
extern char g_szNextCall[kMaxCallName];

// Writes the folder of the running program, ending with '/', into out (at
// least kMaxPath characters). Returns 0 and leaves out untouched when the
// folder cannot be found or does not fit.
int GetProgramFolder(char* out);

// Writes the call pattern, the call folder followed by "*.wav", into out (at
// least kMaxPath characters). The call folder is the program's folder, or the
// user's data folder for an installed program (startup/CCallFolderRule.h).
// Returns 0 and leaves out untouched when the folder cannot be found or the
// pattern does not fit.
int BuildCallPattern(char* out);
