// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one rule for the files a tool writes, checked together before any work
// so that no output is replaced while another turns out to be unwritable:
// each is a regular file or none yet (a folder, a pipe, a device or a socket
// is refused, never replaced), in a folder that can be written, no two lead
// to the same file, and none is one of the run's inputs. Links are followed:
// the file a link names is what gets written, and the link stays.

#include <string>
#include <vector>

// "" when every output may be written, else "PATH: why" for the first that
// may not.
std::string CheckOutputPaths(const std::vector<std::string>& outputs,
                             const std::vector<std::string>& inputs);
