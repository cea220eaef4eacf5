#pragma once
// Reads a file of call signs: one a line, lines starting with '#' are comments
// (the layout of a Super Check Partial file such as MASTER.SCP), blank lines
// are skipped.

#include <string>
#include <vector>

#include "tools/voxhive-calls/CCallSign.h"

class CCallListReader {
public:
    // 1 with the calls in file order, each file name once (a later line naming
    // the same file, such as DL2ABC/P after DL2ABCP, is dropped). 0 when the
    // file cannot be read, holds no call sign or holds a line that is none;
    // errors then says why, a line each, and calls is untouched.
    static int Read(const std::string& path, std::vector<CCallSign>& calls,
                    std::vector<std::string>& errors);
};
