// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writes a whole file beside its place and renames it over, so a reader sees
// the old file or the new one, never a part.

#include <string>

// 1 on success; 0 with the reason in error, the temporary file removed and
// the file at path left as it was.
int WriteFileAtomic(const std::string& path, const std::string& bytes, std::string& error);
// The same, the new file given mode (its permission bits) instead of the
// usual one; -1 for the usual one.
int WriteFileAtomic(const std::string& path, const std::string& bytes, int mode,
                    std::string& error);
