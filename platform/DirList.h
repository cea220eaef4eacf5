// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Directory listing behind the list and combo boxes' "add the files matching a
// pattern": the pattern is a folder followed by a file-name wildcard.

#include <string>
#include <vector>

// Names (no folder) of the ordinary files in the pattern's folder whose names
// match its wildcard without regard to case, in the order the file system lists
// them. Directories are left out, and so is any name of maxNameLength
// characters or more, which the program's fixed name buffers cannot hold.
std::vector<std::string> ListMatchingFiles(const std::string& pattern, size_t maxNameLength = 128);
